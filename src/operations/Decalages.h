#pragma once

// What every shift of subtitle times shares: the latest time a subtitle can have and the
// refusal of a shift that would pass it.
namespace Decalages {

// The latest time, in seconds, that a time code built from seconds holds; any later time
// would come out as this same one.
double dernierTemps();

// Tells the user that a shift is cancelled because a subtitle would go past that time.
void refuserApresLaFin();

} // namespace Decalages
