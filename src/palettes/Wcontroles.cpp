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
        QPixmap (*icon)();
        QRect place;
        void (App::*operation)();
    };
    const Row rows[] = {
        {&Wcontroles::BBplaypause, &Pictures::PtBoutonPlay, {110, 10, 90, 90}, &App::playPause},
        {&Wcontroles::BBstsuiv, &Pictures::PtBoutonSuiv, {210, 10, 40, 40}, &App::goToNextSt},
        {&Wcontroles::BBstprec, &Pictures::PtBoutonPrec, {60, 10, 40, 40}, &App::goToPrecSt},
        {&Wcontroles::BBplustroissec, &Pictures::PtBoutonPlusTrois, {210, 60, 40, 40}, &App::plusTroisSec},
        {&Wcontroles::BBmoinstroissec, &Pictures::PtBoutonMoinsTrois, {60, 60, 40, 40}, &App::moinsTroisSec},
        {&Wcontroles::BBfirstSt, &Pictures::PtBoutonFirstSt, {10, 10, 40, 40}, &App::goToFirstSt},
        {&Wcontroles::BBlastSt, &Pictures::PtBoutonLastSt, {260, 10, 40, 40}, &App::goToLastSt},
        {&Wcontroles::BBend, &Pictures::PtBoutonEnd, {260, 60, 40, 40}, &App::goToEnd},
        {&Wcontroles::BBbeginning, &Pictures::PtBoutonBeginning, {10, 60, 40, 40}, &App::goToBeginning},
    };
    for (const Row &row : rows) {
        auto *button = new QPushButton(this);
        button->setGeometry(row.place);
        button->setIcon(QIcon(row.icon()));
        button->setIconSize(QSize(32, 32));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setEnabled(false);
        const auto operation = row.operation;
        connect(button, &QPushButton::clicked, this, [operation] { (App::instance()->*operation)(); });
        this->*row.button = button;
    }
}

void Wcontroles::hasBeenStarted() { BBplaypause->setIcon(QIcon(Pictures::PtBoutonPause())); }

void Wcontroles::hasBeenStopped() { BBplaypause->setIcon(QIcon(Pictures::PtBoutonPlay())); }

void Wcontroles::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWcontroles); }

void Wcontroles::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}
