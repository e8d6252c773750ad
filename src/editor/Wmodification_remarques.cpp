// The readability remarks of the subtitle being edited, listed under the editor.
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "editor/Wremarques2.h"
#include "palettes/WindowPlaces.h"
#include "platform/Numbers.h"
#include "settings/Globales.h"
#include "table/Wtableau.h"

#include <QLabel>

#include <optional>

void Wmodification::edited()
{
    if (!Globales::Glo_ActiverContraintes)
        return;
    // "XXX" (a subtitle being added) and an empty label read as 0: no previous subtitle.
    const int32_t numero = Numbers::toInt32(Numbers::Val(STnumero->text()));
    std::optional<FTime> finPrecedente;
    if (numero > 1) {
        // Past the table the cell reads as empty: a zero time, which applies no gap rule.
        const ListeSousTitres *rows = Wtableau::instance()->LBst;
        finPrecedente = FTime(rows->Cell(numero - 2, ModeleTableau::Fin));
    }
    const QStringList remarques = Wtableau::verifierLisibilite(MFvaleur->Texte(), FTime(MFdebut->Texte()),
                                                               FTime(MFfin->Texte()), finPrecedente);
    Wremarques2 *fenetre = Wremarques2::instance();
    if (remarques.isEmpty() || MFfin->Texte().isEmpty()) {
        fenetre->hide();
        return;
    }
    fenetre->setRemarques(remarques);
    fenetre->placer(remarquesPlace(14 * int(remarques.size()) + 10));
    fenetre->show();
    // Above the palettes under the editor, which would otherwise hide it.
    fenetre->raise();
}

QRect Wmodification::remarquesPlace(int height) const
{
    // Under the editor's lower frame edge with room for its own title bar, so the editor's
    // frame covers none of it.
    const QRect editor = geometry();
    return QRect(editor.left() + 10, editor.bottom() + 1 + WindowPlaces::kFrameEdge + WindowPlaces::kTitleBar,
                 editor.width() - 20, height);
}
