/*
 * Builds the transport palette, a fixed-size black tool window of nine icon buttons made by one
 * loop from a table of rows. Each row gives the field to fill, a function that makes the icon, the
 * button's rectangle and the handler its click runs. Every handler calls one operation of the
 * application object. All the buttons start disabled. hasBeenStarted and hasBeenStopped swap the
 * large button's icon between Pause and Play, and only moves the user makes are recorded as the
 * window's place.
 */
#include "palettes/Wcontroles.h"

#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"
#include "shell/App.h"
#include "shell/Pictures.h"

#include <QPalette>
#include <QPushButton>

Wcontroles::Wcontroles()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Localizables::Loc_Controles());
    setFixedSize(310, 110);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    struct Row {
        QPushButton *Wcontroles::*button;
        // The icon function is called once per button while the window is built.
        QPixmap (*icon)();
        QRect place;
        void (Wcontroles::*action)();
    };
    // The large play button fills the centre from x 110 to 200; previous and next flank it on top,
    // minus and plus three seconds below, first and last subtitle and beginning and end at the
    // outer edges.
    const Row rows[] = {
        {&Wcontroles::BBplaypause, &Pictures::PtBoutonPlay, {110, 10, 90, 90}, &Wcontroles::BBplaypause_Action},
        {&Wcontroles::BBstsuiv, &Pictures::PtBoutonSuiv, {210, 10, 40, 40}, &Wcontroles::BBstsuiv_Action},
        {&Wcontroles::BBstprec, &Pictures::PtBoutonPrec, {60, 10, 40, 40}, &Wcontroles::BBstprec_Action},
        {&Wcontroles::BBplustroissec, &Pictures::PtBoutonPlusTrois, {210, 60, 40, 40}, &Wcontroles::BBplustroissec_Action},
        {&Wcontroles::BBmoinstroissec, &Pictures::PtBoutonMoinsTrois, {60, 60, 40, 40}, &Wcontroles::BBmoinstroissec_Action},
        {&Wcontroles::BBfirstSt, &Pictures::PtBoutonFirstSt, {10, 10, 40, 40}, &Wcontroles::BBfirstSt_Action},
        {&Wcontroles::BBlastSt, &Pictures::PtBoutonLastSt, {260, 10, 40, 40}, &Wcontroles::BBlastSt_Action},
        {&Wcontroles::BBend, &Pictures::PtBoutonEnd, {260, 60, 40, 40}, &Wcontroles::BBend_Action},
        {&Wcontroles::BBbeginning, &Pictures::PtBoutonBeginning, {10, 60, 40, 40}, &Wcontroles::BBbeginning_Action},
    };
    for (const Row &row : rows) {
        auto *button = new QPushButton(this);
        button->setGeometry(row.place);
        button->setIcon(QIcon(row.icon()));
        // Icons are drawn at 32 pixels, inside the 40-pixel squares and the 90-pixel play button
        // alike.
        button->setIconSize(QSize(32, 32));
        // With no focus, clicking a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, row.action);
        this->*row.button = button;
    }
}

void Wcontroles::BBplaypause_Action() { App::instance()->playPause(); }
void Wcontroles::BBstsuiv_Action() { App::instance()->goToNextSt(); }
void Wcontroles::BBstprec_Action() { App::instance()->goToPrecSt(); }
void Wcontroles::BBplustroissec_Action() { App::instance()->plusTroisSec(); }
void Wcontroles::BBmoinstroissec_Action() { App::instance()->moinsTroisSec(); }
void Wcontroles::BBfirstSt_Action() { App::instance()->goToFirstSt(); }
void Wcontroles::BBlastSt_Action() { App::instance()->goToLastSt(); }
void Wcontroles::BBend_Action() { App::instance()->goToEnd(); }
void Wcontroles::BBbeginning_Action() { App::instance()->goToBeginning(); }

// While the movie plays, the large button shows Pause.
void Wcontroles::hasBeenStarted() { BBplaypause->setIcon(QIcon(Pictures::PtBoutonPause())); }

void Wcontroles::hasBeenStopped() { BBplaypause->setIcon(QIcon(Pictures::PtBoutonPlay())); }

void Wcontroles::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWcontroles); }

void Wcontroles::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}
