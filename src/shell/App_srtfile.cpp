#include "shell/App.h"

#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "palettes/Winformations.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wtexte.h"
#include "settings/Globales.h"
#include "shell/LectureSousTitres.h"
#include "table/TexteSubRip.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <new>

namespace {

// The commands that work on subtitles become available; no palette is shown or hidden.
void activerCommandes()
{
    Wpalettes *palettes = Wpalettes::instance();
    Wboutons *boutons = Wboutons::instance();
    Wcontroles *controles = Wcontroles::instance();
    const QList<QWidget *> avant{palettes->CBtableau, palettes->CBmodification,
                                 palettes->CBsearchreplace, palettes->CBtexte,
                                 palettes->CBcontroles, boutons->PBsaveAs};
    const QList<QWidget *> apres{palettes->BBdecalage, palettes->STdecalage, boutons->PBappend,
                                 boutons->PBsaveCut, controles->BBstprec, controles->BBstsuiv,
                                 controles->BBfirstSt, controles->BBlastSt, boutons->PBcloseProject};
    for (QWidget *control : avant)
        control->setEnabled(true);
    boutons->PBopenSrtFile->setEnabled(false);
    boutons->PBcreerSrt->setEnabled(false);
    for (QWidget *control : apres)
        control->setEnabled(true);
}

// Whether the text is the SubRip text the table will give once filled from the set.
bool seraLeTexteDuTableau(const QString &texte, const EnsembleSousTitres &ensemble)
{
    TexteSubRip::Comparaison comparaison(texte);
    for (int32_t k = 1; k <= ensemble.count(); ++k) {
        const SousTitre *st = ensemble.get(k);
        if (!comparaison.suivante(ModeleTableau::Ligne(st->getNumero(), st->getTexte(), st->getDebut(),
                                                       st->getFin())))
            return false;
    }
    return comparaison.egale();
}

} // namespace

void App::openSrtFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const FileStamp lu = FileStamp::of(path); // taken first: a write while reading counts
    Wtexte *vue = Wtexte::instance();
    const bool vueCachee = !vue->isVisible();
    LectureSousTitres::Contenu contenu;
    if (!LectureSousTitres::lireFichier(path, contenu, {!vueCachee, true}))
        return;
    // The encoding question, the decoding and the reading; nothing has changed when the user
    // cancels or the file holds no subtitle. The bytes go once decoded.
    std::optional<LectureSousTitres> lecture = LectureSousTitres::depuisContenu(path, std::move(contenu));
    if (!lecture)
        return;
    // The text view shows the file as read. Hidden, it keeps no copy of a text that the table
    // gives back as it is: that text goes before the rows are made, or was never kept.
    const bool commeLeTableau = vueCachee
                                && (lecture->texteDuTableau || seraLeTexteDuTableau(lecture->texte, lecture->ensemble));
    if (commeLeTableau)
        lecture->texte = QString();
    Wtableau *tableau = Wtableau::instance();
    try {
        // The rows are all made before the table takes them, or were made as the file was read.
        if (!lecture->lignes.isEmpty())
            tableau->LBst->modele()->remplacerLignes(std::move(lecture->lignes));
        else
            tableau->afficherSousTitres(lecture->ensemble);
    } catch (const std::bad_alloc &) {
        lecture.reset();
        LectureSousTitres::signalerTropGrand(path);
        return;
    }
    lecture->ensemble = EnsembleSousTitres(); // in the table now
    if (commeLeTableau)
        vue->setTexteDuTableau();
    else if (vueCachee)
        vue->setTexteAutre(lecture->texte);
    else
        vue->setTexte(lecture->texte);
    lecture->texte = QString();
    Winformations::instance()->EFpisteST->setText(QFileInfo(path).absoluteFilePath());
    // Saved in the encoding they were read in, also when a byte-order mark decided it; the
    // remembered encoding is the user's answer or setting, not the mark's.
    m_encodageDesSousTitres = lecture->encodage;
    fichierSTSurDisque = lu;
    activerCommandes();
    soustitresenregistres();
    Wpalettes *palettes = Wpalettes::instance();
    if (!palettes->CBregrouper->isChecked())
        palettes->CBsousTitreCourant->setEnabled(true);
    if (isPlaying())
        playFilm();
    tableau->PrevST = -1;
    tableau->NextST = tableau->LBst->ListCount() > 0 ? 0 : -1;
    // While the movie plays, its next picture shows the subtitle of the position.
    if (isPlaying())
        tableau->positionnerApresUnSaut();
    SrtFileLoaded = true;
    // The hits of the search palette pointed into the rows just replaced.
    if (Wsearchreplace *recherche = Wsearchreplace::existing())
        recherche->searchanddisplay();
    lecture->signalerPiecesIgnorees();
}
