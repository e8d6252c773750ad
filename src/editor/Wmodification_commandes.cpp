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
    tapesI.texte = true;
    typingStep();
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
        lacherSousTitre();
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
        if (identiteI == 0) {
            Wtableau::instance()->supprimer(numberOf(STnumero));
            return;
        }
        // The subtitle the editor holds, wherever it stands now.
        const int32_t row = ligneEditee();
        if (row < 0)
            SystemServices::instance()->beep();
        else
            Wtableau::instance()->supprimer(row + 1);
    }
}

void Wmodification::PBcancel_Action()
{
    STnumero->setText(QString());
    MFvaleur->setPlainText(QString()); // a change the field reports as the user's
    MFdebut->setTexte(QString());
    MFduree->setTexte(QString());
    MFfin->setTexte(QString());
    lacherSousTitre();
    closeEdit();
    Wtableau::instance()->majSousTitres();
    if (wasPlayingG)
        App::instance()->playFilm();
    if (PBadd->text() == Localizables::Loc_Ajouter()) {
        CBsuivre->setChecked(wasFollowing);
        wasFollowing = false;
    }
    // Unless the follower has put a subtitle in it meanwhile, the editor holds none: it offers
    // New and takes no typing, and the table selects no row, so that any row can be gone to.
    if (STnumero->text().isEmpty()) {
        stNExistePas();
        Wtableau::instance()->deselectionner();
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

// Add writes the new subtitle as a row, then holds that subtitle and shows the number its
// row has once the table is normalised, whichever row the follower has selected meanwhile.
// An empty text would have the row dropped at once: the user is asked first, as for Delete.
void Wmodification::addSubtitle()
{
    Wtableau *tableau = Wtableau::instance();
    if (MFvaleur->Texte().isEmpty() && !tableau->confirmerSuppression(STnumero->text()))
        return; // the addition stays open
    PBcancel->hide();
    PBadd->hide();
    ListeSousTitres *rows = tableau->LBst;
    const QString texte = MFvaleur->Texte();
    const QString debut = MFdebut->Texte();
    const QString fin = MFfin->Texte();
    lacherSousTitre(); // a subtitle a click loaded meanwhile is not the one added
    rows->AddRow(QStringLiteral("XXX"));
    const int32_t added = rows->LastIndex();
    const int32_t identite = rows->modele()->identite(added);
    rows->setCell(added, ModeleTableau::Texte, texte);
    rows->setCell(added, ModeleTableau::Debut, debut);
    rows->setCell(added, ModeleTableau::Fin, fin);
    tableau->checkList();
    // The movie goes to the end of the subtitle added, which is the one shown there.
    const int32_t row = rows->modele()->ligneDe(identite);
    App::instance()->setPositionDansLaLigne(row, FTime(fin));
    if (row < 0) {
        STnumero->setText(QString());
    } else {
        identiteI = identite;
        ligneI = row;
        STnumero->setText(rows->Cell(row, ModeleTableau::Numero));
    }
    PBnew->show();
    CBsuivre->setChecked(wasFollowing);
    wasFollowing = false;
    App::instance()->soustitresmodifies();
    if (wasPlayingG)
        App::instance()->playFilm();
}

// Validate writes the fields the user changed into the edited subtitle's row, wherever that
// row stands now; the number then follows the subtitle to its place in the normalised table.
// A subtitle that has left the table is not written at all, and an emptied text deletes the
// subtitle once the user agrees.
void Wmodification::validateSubtitle()
{
    const int32_t row = ligneEditee();
    if (!checkFTimes() || row < 0) {
        SystemServices::instance()->beep();
        return;
    }
    if (MFvaleur->Texte().isEmpty()) {
        supprimerParValidation(row);
        return;
    }
    Wtableau *tableau = Wtableau::instance();
    PBcancel->hide();
    PBadd->hide();
    ecrireChamps(row);
    tableau->checkList();
    if (Wpalettes *palettes = Wpalettes::existing())
        palettes->CBtexte->setChecked(false);
    isModifying = true;
    tableau->majSousTitres();
    PBnew->show();
    App::instance()->soustitresmodifies();
    if (wasPlayingG)
        App::instance()->playFilm();
}

// Text, end and start, in this order, each only when the user changed it: a field left alone
// already shows the table's value, which may have changed since the subtitle was loaded.
void Wmodification::ecrireChamps(int32_t row)
{
    ListeSousTitres *rows = Wtableau::instance()->LBst;
    if (tapesI.texte)
        rows->setCell(row, ModeleTableau::Texte, MFvaleur->Texte());
    if (tapesI.fin)
        rows->setCell(row, ModeleTableau::Fin, MFfin->Texte());
    if (tapesI.debut)
        rows->setCell(row, ModeleTableau::Debut, MFdebut->Texte());
    tapesI = {}; // only now: each write above lets the untouched fields follow the row
}

void Wmodification::supprimerParValidation(int32_t row)
{
    if (!Wtableau::instance()->supprimer(row + 1))
        return; // not deleted: the modification stays open
    closeEdit();
    if (wasPlayingG)
        App::instance()->playFilm();
}

bool Wmodification::aDesChangementsEnCours() const
{
    return !PBadd->isHidden();
}

// Validate (or Add) writes the changes as its button does; a write the button refuses (a bad
// time, an emptied text the user keeps) leaves them open, and the road goes back to them.
bool Wmodification::terminerEdition()
{
    if (!aDesChangementsEnCours())
        return true;
    const int answer = SystemServices::instance()->question(
        Localizables::Loc_ChangementsNonValides(), Localizables::Loc_ChangementsTapesPerdus(),
        PBadd->text(), Localizables::Loc_Revenir(), Localizables::Loc_Abandonner());
    if (answer == 3) {
        abandonnerEdition();
        wasPlayingG = false; // the edit that paused the movie is over
        return true;
    }
    if (answer != 1)
        return false;
    PBadd_Action();
    return !aDesChangementsEnCours();
}

// The typed changes are dropped: the editor holds no subtitle, and an addition gives the
// follow-video box back as Cancel does. The movie stays as it is.
void Wmodification::abandonnerEdition()
{
    const bool ajout = isAdding();
    vider();
    closeEdit();
    stNExistePas();
    if (ajout) {
        CBsuivre->setChecked(wasFollowing);
        wasFollowing = false;
    }
}
