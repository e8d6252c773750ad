#include "shell/App.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wcontroles.h"
#include "platform/gui/SystemServices.h"
#include "shell/Pictures.h"
#include "table/Wtableau.h"

#include <QAction>
#include <QCheckBox>

using L = Localizables;

namespace {
// Mac virtual key codes of the arrow keys.
constexpr int leftArrow = 123;
constexpr int rightArrow = 124;
constexpr int downArrow = 125;
constexpr int upArrow = 126;
} // namespace

// The active player (the grouped player's while it is visible, else the movie window's)
// comes with the player windows. Until then there is no player: the position is zero and
// play and stop reach nothing, while the table still follows every seek.
FTime App::getPosition() { return FTime(0.0); }

void App::setPosition(const FTime &)
{
    Wtableau *table = Wtableau::instance();
    table->positionnerLectureSousTitres();
    table->majSousTitres();
}

void App::stopFilm() {}
void App::playFilm() {}

bool App::isPlaying() const { return m_isPlaying; }

// The current-subtitle palette, the time meter and the grouped player come with the player
// windows.
void App::afficherSousTitre(const QString &) {}
void App::effacerSousTitre() {}
void App::changeTime(const FTime &) {}

void App::hasBeenStarted()
{
    m_isPlaying = true;
    Wtableau *table = Wtableau::instance();
    table->lastST = 0;
    Wmodification *editor = Wmodification::instance();
    if (editor->CBsuivre->isChecked()) {
        editor->MFvaleur->setTexte(QString());
        editor->MFdebut->setTexte(QString());
        editor->MFfin->setTexte(QString());
        editor->stNExistePas();
    }
    table->positionnerLectureSousTitres();
    editor->wasPlayingG = false;
    Wcontroles::instance()->hasBeenStarted();
    QAction *item = menuItem(QStringLiteral("MenPlayPause"));
    item->setText(L::Loc_Pause());
    item->setIcon(QIcon(Pictures::PtBoutonPause()));
}

void App::hasBeenStopped()
{
    Wmodification *editor = Wmodification::instance();
    editor->MFdebut->setReadOnly(false);
    editor->MFfin->setReadOnly(false);
    editor->MFvaleur->setReadOnly(false);
    m_isPlaying = false;
    Wcontroles::instance()->hasBeenStopped();
    QAction *item = menuItem(QStringLiteral("MenPlayPause"));
    item->setText(L::Loc_Play());
    item->setIcon(QIcon(Pictures::PtBoutonPlay()));
}

void App::goToNextSt()
{
    Wtableau *table = Wtableau::instance();
    if (table->NextST >= 0)
        table->click(table->NextST);
    else
        SystemServices::instance()->beep();
}

void App::goToPrecSt()
{
    Wtableau *table = Wtableau::instance();
    if (table->PrevST >= 0)
        table->click(table->PrevST);
    else
        SystemServices::instance()->beep();
}

void App::goToFirstSt()
{
    Wtableau *table = Wtableau::instance();
    if (table->LBst->ListCount() > 0)
        table->click(0);
    else
        SystemServices::instance()->beep();
}

void App::goToLastSt()
{
    Wtableau *table = Wtableau::instance();
    if (table->LBst->ListCount() > 0)
        table->click(table->LBst->ListCount() - 1);
    else
        SystemServices::instance()->beep();
}

void App::plusTroisSec() { setPosition(FTime(getPosition().toutEnSecondes() + 3.0)); }
void App::moinsTroisSec() { setPosition(FTime(getPosition().toutEnSecondes() - 3.0)); }
void App::goToBeginning() { setPosition(FTime(0, 0, 0, 0)); }
void App::goToEnd() { setPosition(FilmDuration.value_or(FTime())); }

void App::playPause()
{
    if (isPlaying())
        stopFilm();
    else
        playFilm();
}

void App::keyPressed(const QString &key)
{
    SystemServices *system = SystemServices::instance();
    if (key == QLatin1String(" "))
        playPause();
    if (system->keyDown(leftArrow))
        moinsTroisSec();
    if (system->keyDown(rightArrow))
        plusTroisSec();
    if (system->keyDown(downArrow))
        goToNextSt();
    if (system->keyDown(upArrow))
        goToPrecSt();
}
