#include "shell/App.h"

#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "palettes/Winformations.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wtexte.h"
#include "shell/LectureSousTitres.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

} // namespace

void App::openSrtFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const FileStamp lu = FileStamp::of(path); // taken first: a write while reading counts
    QByteArray octets;
    if (!LectureSousTitres::lireOctets(path, octets))
        return;
    // The encoding question, the decoding and the reading; nothing has changed when the user
    // cancels or the file holds no subtitle.
    const std::optional<LectureSousTitres> lecture = LectureSousTitres::depuisOctets(path, octets);
    if (!lecture)
        return;
    octets = QByteArray(); // decoded: the bytes are no longer needed
    // The text view shows the file as read.
    Wtexte::instance()->setTexte(lecture->texte);
    Wtableau *tableau = Wtableau::instance();
    tableau->afficherSousTitres(lecture->ensemble);
    Winformations::instance()->EFpisteST->setText(QFileInfo(path).absoluteFilePath());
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
    SrtFileLoaded = true;
    // The hits of the search palette pointed into the rows just replaced.
    if (Wsearchreplace *recherche = Wsearchreplace::existing())
        recherche->searchanddisplay();
    lecture->signalerPiecesIgnorees();
}
