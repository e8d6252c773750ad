#include "shell/App.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wcontroles.h"
#include "palettes/Wfilm.h"
#include "palettes/Wposition.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/Movie.h"
#include "platform/gui/SystemServices.h"
#include "shell/Pictures.h"
#include "table/Wtableau.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>

#include <cmath>

using L = Localizables;

namespace {
// Mac virtual key codes of the arrow keys.
constexpr int leftArrow = 123;
constexpr int rightArrow = 124;
constexpr int downArrow = 125;
constexpr int upArrow = 126;

// The grouped player's while that window is visible, else the movie window's; none while
// neither window nor backend exists.
MoviePlayer *activePlayer()
{
    Wregrouper *group = Wregrouper::existing();
    if (group && group->isVisible())
        return group->MP;
    Wfilm *film = Wfilm::existing();
    return film ? film->MP : nullptr;
}

void beep() { SystemServices::instance()->beep(); }

} // namespace

FTime App::getPosition()
{
    MoviePlayer *player = activePlayer();
    return FTime(player ? player->position() : 0.0);
}

double App::dureeDUneImage()
{
    constexpr double parDefaut = 0.1;
    const MoviePlayer *player = activePlayer();
    const std::shared_ptr<Movie> movie = player ? player->movie() : nullptr;
    const double rate = movie ? movie->frameRate() : 0.0;
    return rate > 0.0 && std::isfinite(rate) ? 1.0 / rate : parDefaut;
}

// No row: a jump, after which the subtitle gone to is forgotten.
void App::setPosition(const FTime &t) { setPositionDansLaLigne(-1, t); }

void App::setPositionDansLaLigne(int32_t row, const FTime &t)
{
    if (MoviePlayer *player = activePlayer())
        player->setPosition(t.toutEnSecondes());
    Wtableau *table = Wtableau::instance();
    table->positionnerDansLaLigne(row);
    table->majSousTitres();
}

bool App::deplacerSiAtteignable(const FTime &t)
{
    MoviePlayer *player = activePlayer();
    if (!player)
        return false;
    const std::shared_ptr<Movie> movie = player->movie();
    const double seconds = t.toutEnSecondes();
    player->setPosition(seconds);
    return movie && movie->timeScale() > 0 && seconds >= 0.0
        && seconds <= double(movie->duration()) / movie->timeScale();
}

// A seek sent, by the program or by the user's slider, or the picture where one landed (the
// picture that holds the target, the last one at the end of the movie; the position reads
// the target there). Whoever moved the player has placed the subtitle already: the user's slider
// reports it apart (positionDeplaceeParLUtilisateur), and a landing is no move of anyone's.
void App::positionChangee()
{
    if (Wtableau *table = Wtableau::existing())
        table->positionAtteinte(getPosition().toutEnSecondes());
    if (!isPlaying())
        montrerPositionAuRepos();
}

// The cursor goes to the new position at once: while the movie plays its next picture shows
// the subtitle there; at rest the subtitle is shown now, as after a seek of the program. The
// player's positionChanged() of this seek has shown the time.
void App::positionDeplaceeParLUtilisateur()
{
    Wtableau *table = Wtableau::existing();
    if (!table)
        return;
    table->positionnerApresUnSaut();
    if (!isPlaying())
        table->majSousTitres();
}

void App::montrerPositionAuRepos()
{
    const FTime p = getPosition();
    if (Wposition *timeline = Wposition::existing())
        timeline->montrerPosition(p);
    changeTime(p);
}

void App::imageMontree()
{
    if (!isPlaying())
        return;
    if (Wtableau *table = Wtableau::existing())
        table->Ttest1_Action();
    if (Wposition *timeline = Wposition::existing())
        timeline->Timer1_Action();
}

void App::stopFilm()
{
    if (MoviePlayer *player = activePlayer())
        player->stop();
}

void App::playFilm()
{
    if (MoviePlayer *player = activePlayer())
        player->play();
}

bool App::isPlaying() const { return m_isPlaying; }

// Both displays are written, shown or not, so that a switch between the grouped and the
// separate players has nothing to refresh.
void App::afficherSousTitre(const QString &text)
{
    Wsoustitrecourant::instance()->afficherSousTitre(text);
    Wregrouper::instance()->afficherSousTitre(text);
}

void App::effacerSousTitre()
{
    Wsoustitrecourant::instance()->effacerSousTitre();
    Wregrouper::instance()->effacerSousTitre();
}

void App::changeTime(const FTime &t)
{
    Wcompteur::instance()->changeTime(t);
    Wregrouper::instance()->changeTime(t);
}

void App::hasBeenStarted()
{
    m_isPlaying = true;
    Wtableau *table = Wtableau::instance();
    Wmodification *editor = Wmodification::instance();
    // Typed changes stay in the editor while the movie plays.
    if (editor->CBsuivre->isChecked() && !editor->aDesChangementsEnCours()) {
        editor->MFvaleur->setTexte(QString());
        editor->MFdebut->setTexte(QString());
        editor->MFfin->setTexte(QString());
        editor->stNExistePas();
    }
    table->positionnerLectureSousTitres();
    editor->wasPlayingG = false;
    // The time runs in the timeline's fields again, but in one typed in.
    if (Wposition *timeline = Wposition::existing())
        timeline->rendreChampTenu();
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
    // Where it stopped, not where the last picture saw it. The subtitle stays: a stop can
    // come from typing in the editor, before the typed text counts as a change.
    if (Wposition *timeline = Wposition::existing())
        timeline->rendreChampTenu();
    montrerPositionAuRepos();
}

// A row that the table does not hold (none, -1, or one past the rows) beeps.
void App::goToRow(int32_t row)
{
    Wtableau *table = Wtableau::instance();
    if (row >= 0 && row < table->LBst->ListCount())
        table->click(row);
    else
        beep();
}

void App::goToNextSt() { goToRow(Wtableau::instance()->NextST); }
void App::goToPrecSt() { goToRow(Wtableau::instance()->PrevST); }
void App::goToFirstSt() { goToRow(0); }
void App::goToLastSt() { goToRow(Wtableau::instance()->LBst->ListCount() - 1); }

void App::plusTroisSec() { setPosition(FTime(getPosition().toutEnSecondes() + 3.0)); }
void App::moinsTroisSec() { setPosition(FTime(getPosition().toutEnSecondes() - 3.0)); }
void App::goToBeginning() { setPosition(FTime(0, 0, 0, 0)); }

// Without a movie there is no end to go to.
void App::goToEnd()
{
    MoviePlayer *player = activePlayer();
    if (FilmDuration && player && player->movie())
        setPosition(*FilmDuration);
    else
        beep();
}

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
