#include "shell/App.h"

#include "model/EnsembleSousTitres.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "palettes/Winformations.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wtexte.h"
#include "platform/Text.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "settings/Wchoixframerate.h"
#include "settings/Wencodage.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The bytes of the whole file; false, after a message naming the file and the reason, when
// it cannot be opened or read.
bool lireOctets(const QString &path, QByteArray &octets)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        octets = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    SystemServices::instance()->messageBox(
        QStringLiteral("The file %1 could not be read: %2").arg(path, file.errorString()));
    return false;
}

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
    if (!lireOctets(path, octets))
        return;
    if (Globales::Glo_AskEncodingAtEachLaunch) {
        Wencodage dialog(path);
        dialog.exec();
    }
    // The text passes through the text view, which shows it as read.
    Wtexte *vue = Wtexte::instance();
    vue->setTexte(Globales::Glo_MasterEncoding.decode(octets));
    octets = QByteArray(); // decoded: the bytes are no longer needed
    vue->setTexte(Text::toLineFeeds(vue->texte()));
    const EnsembleSousTitres ensemble(vue->texte(), Globales::Glo_MasterFPS,
                                      Wchoixframerate::demandeFramesParSeconde());
    Wtableau *tableau = Wtableau::instance();
    tableau->afficherSousTitres(ensemble);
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
}
