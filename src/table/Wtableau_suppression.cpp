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

// Changes typed in another subtitle, or in one being added, are kept; those of the deleted
// subtitle go with it.
void Wtableau::viderEditeur()
{
    Wmodification *w = Wmodification::instance();
    if (w->aDesChangementsEnCours()) {
        if (w->ligneEditee() < 0 && w->STnumero->text() != QLatin1String("XXX"))
            w->abandonnerEdition();
        return;
    }
    w->vider();
    w->stNExistePas();
}

bool Wtableau::confirmerSuppression(const QString &numero) const
{
    QString question = Localizables::Loc_ConfirmationSupprimerSousTitre();
    if (const qsizetype at = question.indexOf(QStringLiteral("<0>")); at >= 0)
        question.replace(at, 3, numero); // the first placeholder only
    return SystemServices::instance()->question(question, QString(), Localizables::Loc_Oui(),
                                                Localizables::Loc_Non())
        != 2;
}

bool Wtableau::supprimer(int32_t numero)
{
    App *app = App::instance();
    const bool jouait = app->isPlaying();
    app->stopFilm();
    if (!confirmerSuppression(QString::number(numero)))
        return false; // No: nothing changes and the movie stays stopped
    const bool existe = numero >= 1 && numero <= LBst->ListCount();
    if (existe) {
        LBst->RemoveRow(numero - 1); // a selected row leaves no selection: Delete names no neighbour
        checkList();
        viderEditeur();
        positionnerLectureSousTitres();
        majSousTitres(); // the player and the palette stop showing the deleted text
        app->soustitresmodifies();
    } else {
        SystemServices::instance()->messageBox(
            Localizables::Loc_ErreurSousTitreASupprimerInexistant());
    }
    checkList();
    if (jouait)
        app->playFilm();
    return existe;
}
