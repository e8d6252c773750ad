// The time fields: start, duration and end kept consistent, the padlock, the go-to and
// take-position buttons.
#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "shell/App.h"

#include <QLabel>
#include <QPushButton>

namespace {

FTime timeOf(const MorphingField *field)
{
    return FTime(field->Texte());
}

FTime difference(const FTime &a, const FTime &b)
{
    return FTime(a.toutEnSecondes() - b.toutEnSecondes());
}

FTime sum(const FTime &a, const FTime &b)
{
    return FTime(a.toutEnSecondes() + b.toutEnSecondes());
}

} // namespace

void Wmodification::MFdebut_MouseDown()
{
    wasPlayingG = wasPlayingG || App::instance()->isPlaying();
    App::instance()->stopFilm();
}

void Wmodification::MFfin_MouseDown()
{
    MFdebut_MouseDown();
}

void Wmodification::MFdebut_KeyDown()
{
    checkFTimes();
}

void Wmodification::MFfin_KeyDown()
{
    checkFTimes();
}

// A time typed opens the modification, whole or not yet (Validate refuses it until it is
// one); only a whole one moves the other fields.
void Wmodification::MFdebut_UserTextChange()
{
    tapesI.debut = true;
    if (checkFTimes())
        modifyStartDate(timeOf(MFdebut), timeOf(MFduree), timeOf(MFfin));
    else
        typingStep();
}

void Wmodification::MFfin_UserTextChange()
{
    tapesI.fin = true;
    if (checkFTimes())
        modifyEndDate(timeOf(MFdebut), timeOf(MFduree), timeOf(MFfin));
    else
        typingStep();
}

// Code changed the start or the end: the duration follows the two fields as they stand.
void Wmodification::MFdebut_CodeTextChange()
{
    MFduree->setTexte(difference(timeOf(MFfin), timeOf(MFdebut)).tag());
}

void Wmodification::MFfin_CodeTextChange()
{
    MFdebut_CodeTextChange();
}

// No start, no duration.
void Wmodification::MFduree_AnyTextChange()
{
    if (MFdebut->Texte().isEmpty())
        MFduree->setTexte(QString());
}

// Go to the start or the end of the subtitle held: it is the one shown there, whatever other
// subtitle overlaps it, while its times hold the position.
void Wmodification::BBallerDebut_Action()
{
    App::instance()->setPositionDansLaLigne(ligneEditee(), timeOf(MFdebut).ajouter(FTime(QStringLiteral("00:00:00,008"))));
}

void Wmodification::BBallerFin_Action()
{
    App::instance()->setPositionDansLaLigne(ligneEditee(), timeOf(MFfin));
}

void Wmodification::BBfixerDebut_Action()
{
    App::instance()->stopFilm();
    const FTime position = App::instance()->getPosition();
    modifyStartDate(position, timeOf(MFduree), timeOf(MFfin));
}

void Wmodification::BBfixerFin_Action()
{
    App::instance()->stopFilm();
    const FTime debut = timeOf(MFdebut);
    const FTime duree = timeOf(MFduree);
    modifyEndDate(debut, duree, App::instance()->getPosition());
}

bool Wmodification::isAdding() const
{
    return !PBadd->isHidden() && PBadd->text() == Localizables::Loc_Ajouter();
}

// A change of the start or the end of a table subtitle opens a modification.
void Wmodification::modifyingStep()
{
    if (isAdding() || STnumero->text().isEmpty())
        return;
    wasPlayingG = App::instance()->isPlaying();
    App::instance()->stopFilm();
    PBadd->setText(Localizables::Loc_Valider());
    PBnew->hide();
    PBcancel->show();
    PBadd->show();
}

// Typing opens the modification as a change does, and only ever turns the playing flag on.
void Wmodification::typingStep()
{
    const bool wasPlaying = wasPlayingG;
    modifyingStep();
    wasPlayingG = wasPlayingG || wasPlaying;
}

// A start or end these write counts as typed by the user.
void Wmodification::applyTimes(const FTime &debut, const FTime &duree, const FTime &fin)
{
    tapesI.debut = tapesI.debut || MFdebut->Texte() != debut.tag();
    tapesI.fin = tapesI.fin || MFfin->Texte() != fin.tag();
    MFdebut->setTexte(debut.tag());
    MFduree->setTexte(duree.tag());
    MFfin->setTexte(fin.tag());
    checkFTimes();
    edited();
}

void Wmodification::modifyStartDate(const FTime &debut, const FTime &duree, const FTime &fin)
{
    modifyingStep();
    if (DureeLiee->Ferme())
        applyTimes(debut, duree, sum(debut, duree));
    else
        applyTimes(debut, difference(fin, debut), fin);
}

void Wmodification::modifyEndDate(const FTime &debut, const FTime &duree, const FTime &fin)
{
    modifyingStep();
    if (DureeLiee->Ferme())
        applyTimes(difference(fin, duree), duree, fin);
    else
        applyTimes(debut, difference(fin, debut), fin);
}
