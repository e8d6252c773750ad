/*
 * Builds the actions palette, a fixed-size tool window of nine buttons, and holds the click
 * handlers that don't write files. One loop makes every button from a table of rows, each giving
 * the field to fill, the caption, the top edge, whether it starts enabled and the handler its
 * click runs. Most handlers hand their work to the application object, the system services or
 * another dialog. Creating subtitles turns on the editing controls of the palettes window and this
 * palette's save buttons, and turns off the two ways of starting a table. Only moves the user
 * makes are recorded as the window's place.
 */
#include "palettes/Wboutons.h"

#include "model/Localizables.h"
#include "operations/Wappend.h"
#include "operations/Wsplit.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Winformations.h"
#include "palettes/Wpalettes.h"
#include "platform/gui/SystemServices.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using L = Localizables;

Wboutons::Wboutons()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(L::Loc_Actions());
    setFixedSize(173, 250);

    // The member pointer lets one loop both fill each named field and connect its handler; the
    // order of rows is not the order on screen, which `top` sets.
    struct Row {
        QPushButton *Wboutons::*button;
        QString caption;
        int top;
        bool enabled;
        void (Wboutons::*handler)();
    };
    // Open film, open SRT, create and quit start enabled; save, save as, concatenate and save cut
    // wait for PBcreerSrt_Action to enable them.
    const Row rows[] = {
        {&Wboutons::PBopenFilm, L::Loc_OuvrirFilm(), 7, true, &Wboutons::PBopenFilm_Action},
        {&Wboutons::PBopenSrtFile, L::Loc_OuvrirSRTFile(), 30, true, &Wboutons::PBopenSrtFile_Action},
        {&Wboutons::PBquit, L::Loc_Quitter(), 221, true, &Wboutons::PBquit_Action},
        {&Wboutons::PBsave, L::Loc_Enregistrer(), 102, false, &Wboutons::PBsave_Action},
        {&Wboutons::PBsaveAs, L::Loc_SauverSous(), 125, false, &Wboutons::PBsaveAs_Action},
        {&Wboutons::PBcreerSrt, L::Loc_CreerST(), 54, true, &Wboutons::PBcreerSrt_Action},
        {&Wboutons::PBappend, L::Loc_ConcatenerST(), 78, false, &Wboutons::PBappend_Action},
        {&Wboutons::PBsaveCut, L::Loc_SauverDecoupe(), 150, false, &Wboutons::PBsaveCut_Action},
        {&Wboutons::PBcloseProject, L::Loc_CloseProject(), 197, false, &Wboutons::PBcloseProject_Action},
    };
    for (const Row &row : rows) {
        auto *button = new QPushButton(row.caption, this);
        button->setGeometry(8, row.top, 157, 18);
        // The font is a copy, so the 10-pixel size applies to this button alone.
        QFont small = button->font();
        small.setPixelSize(10);
        button->setFont(small);
        button->setAutoDefault(false);
        button->setEnabled(row.enabled);
        connect(button, &QPushButton::clicked, this, row.handler);
        // The stored pointer is how other code enables or pushes this button later.
        this->*row.button = button;
    }
}

void Wboutons::PBopenFilm_Action()
{
    // The film filter comes from the file type registered under that name; the dialog opens in the
    // information window's files folder.
    const FileType *film = FileTypes1::byName(QStringLiteral("Film"));
    App::instance()->openFilm(
        SystemServices::instance()->openFile({film->filter()}, Winformations::dossierDesFichiers()));
}

void Wboutons::PBopenSrtFile_Action()
{
    // SRT and SUB filters are offered together, so either kind of subtitle file can be chosen.
    const QString path = SystemServices::instance()->openFile(
        {FileTypes1::STsrt().filter(), FileTypes1::STsub().filter()}, Winformations::dossierDesFichiers());
    App::instance()->openSrtFile(path);
}

void Wboutons::PBquit_Action() { App::instance()->quitIfAllowed(); }

void Wboutons::PBcreerSrt_Action()
{
    Wpalettes *manager = Wpalettes::instance();
    manager->CBtableau->setEnabled(true);
    manager->CBmodification->setEnabled(true);
    manager->CBtexte->setEnabled(true);
    PBsave->setEnabled(true);
    PBsaveAs->setEnabled(true);
    PBappend->setEnabled(true);
    PBsaveCut->setEnabled(true);
    // The current-subtitle checkbox is enabled only while grouping is off.
    if (!manager->CBregrouper->isChecked())
        manager->CBsousTitreCourant->setEnabled(true);
    // Opening or creating another table is shut off once this one exists.
    PBopenSrtFile->setEnabled(false);
    PBcreerSrt->setEnabled(false);
    manager->BBdecalage->setEnabled(true);
    manager->STdecalage->setEnabled(true);
    // Its rows are followed as they come, as those of an opened file are.
    App::instance()->SrtFileLoaded = true;
}

// The concatenate dialog asks for its file as it opens and returns at once.
void Wboutons::PBappend_Action() { Wappend::instance()->show(); }

void Wboutons::PBsaveCut_Action() { Wsplit::instance()->exec(); }

void Wboutons::PBcloseProject_Action()
{
    App *app = App::instance();
    // The project closes only when SavingBeforeClosing answers true.
    if (app->SavingBeforeClosing())
        app->closeProject();
}

void Wboutons::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWboutons); }

void Wboutons::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}
