// Deleting a subtitle: the table's delete button and the deletion by number.
#include "table/Wtableau.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "platform/Numbers.h"
#include "platform/gui/SystemServices.h"
#include "shell/App.h"

#include <QLabel>

void Wtableau::BBsupprimer_Action()
{
    const int32_t row = LBst->ListIndex();
    if (row < 0) {
        SystemServices::instance()->messageBox(Localizables::Loc_PasDeSTSelectionne());
        return;
    }
    supprimer(Numbers::toInt32(Numbers::Val(LBst->Cell(row, ModeleTableau::Numero))));
}

void Wtableau::viderEditeur()
{
    Wmodification *w = Wmodification::instance();
    w->STnumero->setText(QString());
    w->MFvaleur->setTexte(QString());
    w->MFdebut->setTexte(QString());
    w->MFduree->setTexte(QString());
    w->MFfin->setTexte(QString());
    w->stNExistePas();
}

void Wtableau::supprimer(int32_t numero)
{
    App *app = App::instance();
    const bool jouait = app->isPlaying();
    app->stopFilm();
    QString question = Localizables::Loc_ConfirmationSupprimerSousTitre();
    if (const qsizetype at = question.indexOf(QStringLiteral("<0>")); at >= 0)
        question.replace(at, 3, QString::number(numero)); // the first placeholder only
    const int reponse = SystemServices::instance()->question(
        question, QString(), Localizables::Loc_Oui(), Localizables::Loc_Non());
    if (reponse == 2)
        return; // No: nothing changes and the movie stays stopped
    if (numero >= 1 && numero <= LBst->ListCount()) {
        LBst->RemoveRow(numero - 1);
        checkList();
        viderEditeur();
        positionnerLectureSousTitres();
        app->soustitresmodifies();
    } else {
        SystemServices::instance()->messageBox(
            Localizables::Loc_ErreurSousTitreASupprimerInexistant());
    }
    checkList();
    if (jouait)
        app->playFilm();
}
