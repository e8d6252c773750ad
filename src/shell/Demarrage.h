#pragma once

#include <memory>

class App;

// The program's start-up: main() takes this one road, and so do the programs that time the
// program as a whole. The QApplication, the system services and the movie backend are the
// caller's, made before.
namespace Demarrage {

// In this order: the application's name, version and quitting rule, the interface texts of
// the running language and the file types; the application object with its menu bar and
// handlers; its Open event (settings, donation reminder, project); then the palette manager,
// whose boxes read the window places that Open has loaded; then the menus' enabling.
std::unique_ptr<App> demarrer();

} // namespace Demarrage
