// The editor's commands: New or Delete, Add or Validate, Cancel, the follow-video box and the
// handlers of the text field.
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wpalettes.h"
#include "platform/Numbers.h"
#include "platform/gui/SystemServices.h"
#include "shell/App.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

int32_t numberOf(const QLabel *label)
{
    return Numbers::toInt32(Numbers::Val(label->text()));
}

// The row holding this subtitle once the table has been normalised, -1 when it was dropped.
// Normalising may move the first start up to its floor, so a second pass ignores the start.
int32_t rowOf(const ListeSousTitres *rows, const QString &texte, const QString &debut, const QString &fin)
{
    using C = ModeleTableau::Colonne;
    const int32_t count = rows->ListCount();
    for (int32_t row = 0; row < count; ++row) {
        if (rows->Cell(row, C::Debut) == debut && rows->Cell(row, C::Fin) == fin
            && rows->Cell(row, C::Texte) == texte)
            return row;
    }
    for (int32_t row = 0; row < count; ++row) {
        if (rows->Cell(row, C::Fin) == fin && rows->Cell(row, C::Texte) == texte)
            return row;
    }
    return -1;
}

} // namespace

void Wmodification::MFvaleur_MouseDown()
{
    wasPlayingG = App::instance()->isPlaying() || wasPlayingG;
    App::instance()->stopFilm();
}

void Wmodification::MFvaleur_GotFocus() {}

void Wmodification::MFvaleur_LostFocus()
{
    isModifying = false;
}

void Wmodification::MFvaleur_UserTextChange()
{
    if (!isAdding() && !STnumero->text().isEmpty()) {
        wasPlayingG = App::instance()->isPlaying() || wasPlayingG;
        App::instance()->stopFilm();
        PBadd->setText(Localizables::Loc_Valider());
        PBnew->hide();
        PBcancel->show();
        PBadd->show();
    }
    edited();
}

void Wmodification::CBsuivre_Action()
{
    if (CBsuivre->isChecked())
        Wtableau::instance()->majSousTitres();
}

void Wmodification::PBnew_Action()
{
    const FTime dureeParDefaut(QStringLiteral("00:00:02,000"));
    if (PBnew->text() == Localizables::Loc_Nouveau()) {
        wasPlayingG = App::instance()->isPlaying() || wasPlayingG;
        App::instance()->stopFilm();
        PBadd->setText(Localizables::Loc_Ajouter());
        PBadd->show();
        wasFollowing = CBsuivre->isChecked();
        CBsuivre->setChecked(false);
        STnumero->setText(QStringLiteral("XXX"));
        const FTime position = App::instance()->getPosition();
        MFvaleur->setTexte(QString());
        MFdebut->setTexte(position.tag());
        MFduree->setTexte(dureeParDefaut.tag());
        MFfin->setTexte(position.ajouter(dureeParDefaut).tag());
        PBcancel->show();
        for (MorphingField *field : {MFvaleur, MFfin, MFdebut})
            field->setReadOnly(false);
        PBnew->hide();
        STn->show();
        MFvaleur->setFocus();
    } else if (PBnew->text() == Localizables::Loc_Supprimer()) {
        Wtableau::instance()->supprimer(numberOf(STnumero));
    }
}

void Wmodification::PBcancel_Action()
{
    STnumero->setText(QString());
    MFvaleur->setPlainText(QString()); // a change the field reports as the user's
    MFdebut->setTexte(QString());
    MFduree->setTexte(QString());
    MFfin->setTexte(QString());
    closeEdit();
    Wtableau::instance()->majSousTitres();
    if (wasPlayingG)
        App::instance()->playFilm();
    if (PBadd->text() == Localizables::Loc_Ajouter()) {
        CBsuivre->setChecked(wasFollowing);
        wasFollowing = false;
    }
}

void Wmodification::closeEdit()
{
    STn->hide();
    PBcancel->hide();
    PBadd->hide();
    PBnew->show();
}

void Wmodification::PBadd_Action()
{
    if (PBadd->text() == Localizables::Loc_Ajouter())
        addSubtitle();
    else if (PBadd->text() == Localizables::Loc_Valider())
        validateSubtitle();
}

// Add writes the new subtitle as a row, then shows the number that row has once the table
// is normalised, whichever row the follower has selected meanwhile.
void Wmodification::addSubtitle()
{
    PBcancel->hide();
    PBadd->hide();
    Wtableau *tableau = Wtableau::instance();
    ListeSousTitres *rows = tableau->LBst;
    const QString texte = MFvaleur->Texte();
    const QString debut = MFdebut->Texte();
    const QString fin = MFfin->Texte();
    rows->AddRow(QStringLiteral("XXX"));
    const int32_t added = rows->LastIndex();
    rows->setCell(added, ModeleTableau::Texte, texte);
    rows->setCell(added, ModeleTableau::Debut, debut);
    rows->setCell(added, ModeleTableau::Fin, fin);
    App::instance()->setPosition(FTime(fin));
    tableau->checkList();
    const int32_t row = rowOf(rows, texte, debut, fin);
    tableau->majSousTitres();
    STnumero->setText(row < 0 ? QString() : rows->Cell(row, ModeleTableau::Numero));
    PBnew->show();
    CBsuivre->setChecked(wasFollowing);
    wasFollowing = false;
    App::instance()->soustitresmodifies();
    if (wasPlayingG)
        App::instance()->playFilm();
}

// Validate writes the fields back into the subtitle's row; the number label then follows
// the subtitle to the place the normalised table gives it.
void Wmodification::validateSubtitle()
{
    Wtableau *tableau = Wtableau::instance();
    ListeSousTitres *rows = tableau->LBst;
    const int32_t row = Numbers::toInt32(Numbers::Val(STnumero->text()) - 1.0);
    if (!checkFTimes() || row < 0 || row >= rows->ListCount()) {
        SystemServices::instance()->beep();
        return;
    }
    PBcancel->hide();
    PBadd->hide();
    const QString texte = MFvaleur->Texte();
    const QString debut = MFdebut->Texte();
    const QString fin = MFfin->Texte();
    rows->setCell(row, ModeleTableau::Texte, texte);
    rows->setCell(row, ModeleTableau::Fin, fin);
    rows->setCell(row, ModeleTableau::Debut, debut);
    tableau->checkList();
    const int32_t moved = rowOf(rows, texte, debut, fin);
    STnumero->setText(moved < 0 ? QString() : rows->Cell(moved, ModeleTableau::Numero));
    if (Wpalettes *palettes = Wpalettes::existing())
        palettes->CBtexte->setChecked(false);
    isModifying = true;
    tableau->majSousTitres();
    PBnew->show();
    App::instance()->soustitresmodifies();
    if (wasPlayingG)
        App::instance()->playFilm();
}
