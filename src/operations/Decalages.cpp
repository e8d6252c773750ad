/*
 * Computes, once, the latest time a subtitle can hold, and tells the user, naming it, when a shift
 * would pass it.
 */
#include "operations/Decalages.h"

#include "model/FTime.h"
#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "platform/gui/SystemServices.h"

#include <cstdint>
#include <limits>

double Decalages::dernierTemps()
{
    // A function-local static, worked out on the first call only and reused after that.
    static const double dernier =
        FTime(0, 0, std::numeric_limits<int32_t>::max(), 999).toutEnSecondes();
    return dernier;
}

void Decalages::refuserApresLaFin()
{
    SystemServices::instance()->messageBox(
        Fonctions::ReplaceInOrder(Localizables::Loc_DecalageApresLaFin(), {FTime(dernierTemps()).tag()}));
}
