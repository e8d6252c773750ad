/*
 * Builds the grouped viewer: one window with the time label on top, the movie player in the middle
 * and the subtitle label at the bottom, using the styling and helpers of the separate meter,
 * subtitle and film windows. chargerFilm sizes the player from the movie and its screen, then
 * sizes the window around the player. resizeEvent keeps both labels spanning the width, with the
 * subtitle pinned to the bottom. Play and Stop are passed to the player, whose played and stopped
 * signals are reported to the application; keys are passed on through the film window's
 * forwarding.
 */
#include "palettes/Wregrouper.h"

#include "model/Localizables.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wfilm.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/Movie.h"
#include "shell/App.h"

#include <QKeyEvent>
#include <QLabel>

namespace {
constexpr int kTimePixelSize = 50;
constexpr int kSubtitleBottomMargin = 4;
// The design width that all the initial geometries below use.
constexpr int kLayoutWidth = 659;
} // namespace

Wregrouper::Wregrouper()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_Visualiseur());
    // The size before any movie is loaded; chargerFilm later sizes the window to the movie.
    Wfilm::setWindowSize(this, kLayoutWidth, 302);
    STst = new QLabel(this);
    STst->setObjectName(QStringLiteral("STst"));
    STst->setGeometry(0, 245, kLayoutWidth, 53);
    Wsoustitrecourant::styleSubtitleLabel(STst, kSubtitlePixelSize);
    // createPlayer can give null; every use of MP below checks for it first.
    MP = Wfilm::createPlayer(this);
    if (MP) {
        MP->widget()->setGeometry(0, 57, kLayoutWidth, 186);
        connect(MP, &MoviePlayer::played, this, &Wregrouper::MP_Play);
        connect(MP, &MoviePlayer::stopped, this, &Wregrouper::MP_Stop);
    }
    STtime = new QLabel(QStringLiteral("00:00:00,000"), this);
    STtime->setObjectName(QStringLiteral("STtime"));
    STtime->setGeometry(0, 8, kLayoutWidth, 37);
    Wcompteur::styleTimeLabel(STtime, kTimePixelSize);
}

// STtime keeps its top and spans the width; STst keeps its bottom 4 pixels above the
// window's and spans the width. Done at once, also while the window is hidden.
void Wregrouper::anchorLabels()
{
    // Width is compared before setGeometry changes it. Styles are reapplied only on a width
    // change, so a resize that changes only the height just moves STst.
    const bool widthChanged = STtime->width() != width();
    STtime->setGeometry(0, STtime->y(), width(), STtime->height());
    // Example: height 302 and STst height 53 give y = 302 - 4 - 53 = 245, the constructor's own
    // place.
    STst->setGeometry(0, height() - kSubtitleBottomMargin - STst->height(), width(),
                      STst->height());
    if (widthChanged) {
        Wcompteur::styleTimeLabel(STtime, kTimePixelSize);
        Wsoustitrecourant::styleSubtitleLabel(STst, kSubtitlePixelSize);
    }
}

void Wregrouper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anchorLabels();
}

void Wregrouper::chargerFilm(std::shared_ptr<Movie> movie)
{
    // With no player or no movie, the window and player are left unchanged.
    if (!MP || !movie)
        return;
    const int t = STtime->y();
    const int h = STtime->height();
    const int s = STst->height();
    // Example with the constructor's labels (t 8, h 37, s 53): labels = 32 + 37 + 53 = 122 pixels
    // of height outside the player, whose top is 2t + h = 53.
    const int labels = 4 * t + h + s;
    // The subtitle under the picture shows two of the longest lines whole, whatever the
    // movie's shape.
    const QRect screen = WindowPlaces::playerScreen(this);
    // Passes the movie's size for the layout width, the height that labels and controller take,
    // and the width the longest subtitle line needs, together with the player's screen.
    const QSize picture = WindowPlaces::playerPicture(
        this, Globales::PlaceWregrouper, QSize(Wfilm::playerWidth(*movie, kLayoutWidth), movie->baseHeight()),
        labels + MP->controllerHeight(), Wsoustitrecourant::widthForLongestLine(kSubtitlePixelSize), screen);
    // The player widget is the picture plus its controller strip.
    const int playerHeight = picture.height() + MP->controllerHeight();
    const int playerWidth = picture.width();
    MP->widget()->setGeometry(0, 2 * t + h, playerWidth, playerHeight);
    // The window takes the player's width and the label height on top of the player's height.
    Wfilm::setWindowSize(this, playerWidth, labels + playerHeight);
    WindowPlaces::keepOnScreen(this, screen);
    // Run after the resize and screen fit, so that STst lands at the new bottom.
    anchorLabels();
    // The movie is handed over last, once the geometry is final.
    MP->setMovie(std::move(movie));
}

void Wregrouper::afficherSousTitre(const QString &text) { Wsoustitrecourant::setSubtitleText(STst, text); }

void Wregrouper::effacerSousTitre() { STst->clear(); }

void Wregrouper::changeTime(const FTime &time) { Wcompteur::showTime(STtime, time); }

void Wregrouper::Play()
{
    if (MP)
        MP->play();
}

void Wregrouper::Stop()
{
    if (MP)
        MP->stop();
}

void Wregrouper::MP_Play()
{
    if (App *app = App::instance())
        app->hasBeenStarted();
}

void Wregrouper::MP_Stop()
{
    if (App *app = App::instance())
        app->hasBeenStopped();
}

bool Wregrouper::Event_KeyDown(const QString &key) { return Wfilm::forwardKey(key); }

void Wregrouper::keyPressEvent(QKeyEvent *event)
{
    // Keys the film window does not take are ignored, so they pass on to the parent.
    if (!Event_KeyDown(event->text()))
        event->ignore();
}

void Wregrouper::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Only moves judged to be the user's are recorded.
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wregrouper::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWregrouper); }
