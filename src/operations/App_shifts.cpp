// The constant and affine shifts of a range of subtitles: methods of the application object.
#include "shell/App.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "operations/Decalages.h"
#include "platform/gui/SystemServices.h"
#include "table/Wtableau.h"

#include <QList>
#include <functional>

namespace {

ModeleTableau *lignes()
{
    return Wtableau::instance()->LBst->modele();
}

bool plageValide(int32_t premier, int32_t dernier)
{
    return premier >= 1 && premier <= dernier && dernier <= lignes()->ListCount();
}

void refuserPlage(int32_t premier, int32_t dernier)
{
    SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
        Localizables::Loc_PlageInexistante(), {QString::number(premier), QString::number(dernier)}));
}

enum class Refus { Aucun, AvantZero, ApresLaFin };

// Maps every start and end of subtitles premier .. dernier through f and writes them back, in
// one pass. When any new time would fall before zero or past the last time code, nothing is
// written and the answer says which.
Refus reecrireTemps(int32_t premier, int32_t dernier, const std::function<double(double)> &f)
{
    ModeleTableau *m = lignes();
    QList<FTime> debuts, fins;
    debuts.reserve(dernier - premier + 1);
    fins.reserve(dernier - premier + 1);
    for (int32_t row = premier - 1; row < dernier; ++row) {
        const double debut = f(m->debutEnSecondes(row));
        const double fin = f(m->finEnSecondes(row));
        if (!(debut >= 0.0) || !(fin >= 0.0))
            return Refus::AvantZero;
        if (debut > Decalages::dernierTemps() || fin > Decalages::dernierTemps())
            return Refus::ApresLaFin;
        debuts.append(FTime(debut));
        fins.append(FTime(fin));
    }
    m->setTemps(premier - 1, debuts, fins);
    return Refus::Aucun;
}

// True when the shift was made; otherwise the user is told why not.
bool accepte(Refus refus)
{
    if (refus == Refus::AvantZero)
        SystemServices::instance()->messageBox(Localizables::Loc_DecalageTropImportant());
    if (refus == Refus::ApresLaFin)
        Decalages::refuserApresLaFin();
    return refus == Refus::Aucun;
}

} // namespace

void App::decalerSousTitresConstante(int32_t direction, const FTime &amount, int32_t first,
                                     int32_t last)
{
    if (!plageValide(first, last)) {
        refuserPlage(first, last);
        return;
    }
    if (direction != 0) {
        const double d = direction < 0 ? -amount.toutEnSecondes() : amount.toutEnSecondes();
        if (!accepte(reecrireTemps(first, last, [d](double x) { return x + d; })))
            return;
    }
    Wtableau::instance()->checkList();
    soustitresmodifies();
}

void App::decalerSousTitresLineaire(int32_t numero1, const FTime &t1, int32_t numero2,
                                    const FTime &t2, int32_t first, int32_t last)
{
    if (!plageValide(first, last)) {
        refuserPlage(first, last);
        return;
    }
    ModeleTableau *m = lignes();
    const int32_t n = m->ListCount();
    const double a1 = m->debutEnSecondes(numero1 - 1);
    const double a2 = m->debutEnSecondes(numero2 - 1);
    if (numero1 < 1 || numero1 > n || numero2 < 1 || numero2 > n || a1 == a2) {
        SystemServices::instance()->messageBox(Localizables::Loc_ReferencesInvalides());
        return;
    }
    const double a = (t2.toutEnSecondes() - t1.toutEnSecondes()) / (a2 - a1);
    const double b = t1.toutEnSecondes() - a * a1;
    if (!accepte(reecrireTemps(first, last, [a, b](double x) { return a * x + b; })))
        return;
    soustitresmodifies();
}
