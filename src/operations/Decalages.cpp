#include "operations/Decalages.h"

#include "model/FTime.h"
#include "platform/gui/SystemServices.h"

#include <cstdint>
#include <limits>

double Decalages::dernierTemps()
{
    static const double dernier =
        FTime(0, 0, std::numeric_limits<int32_t>::max(), 999).toutEnSecondes();
    return dernier;
}

void Decalages::refuserApresLaFin()
{
    SystemServices::instance()->messageBox(
        QStringLiteral("Shift too big : a subtitle would go past %1, the latest time a subtitle "
                       "can have. Shift canceled.")
            .arg(FTime(dernierTemps()).tag()));
}
