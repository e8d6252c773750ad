#include "palettes/Wfilm.h"

#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"
#include "platform/gui/Movie.h"
#include "platform/gui/SystemServices.h"
#include "shell/App.h"

#include <QKeyEvent>

#include <algorithm>

namespace {
constexpr int kMinimumSide = 64;
constexpr int kLayoutPlayerWidth = 264;
constexpr int kSubtitleDisplayHeight = 78; // the current-subtitle display in the layout
}

Wfilm::Wfilm()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_Film());
    setWindowSize(this, 383, 256);
    WindowPlaces::setMovieWindow(this);
    MP = createPlayer(this);
    if (MP) {
        MP->widget()->setGeometry(0, 0, kLayoutPlayerWidth, 186);
        connect(MP, &MoviePlayer::played, this, &Wfilm::MP_Play);
        connect(MP, &MoviePlayer::stopped, this, &Wfilm::MP_Stop);
    }
}

MoviePlayer *Wfilm::createPlayer(QWidget *window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    MovieBackend *backend = MovieBackend::instance();
    MoviePlayer *player = backend ? backend->createPlayer(window) : nullptr;
    if (player) {
        player->widget()->setObjectName(QStringLiteral("MP"));
        connect(player, &MoviePlayer::failed, window, [](const QString &message) {
            if (SystemServices *services = SystemServices::instance())
                services->messageBox(message);
        });
        connect(player, &MoviePlayer::positionChanged, window, [] {
            if (App *app = App::instance())
                app->positionChangee();
        });
        connect(player, &MoviePlayer::movedByUser, window, [] {
            if (App *app = App::instance())
                app->positionDeplaceeParLUtilisateur();
        });
        connect(player, &MoviePlayer::frameShown, window, [] {
            if (App *app = App::instance())
                app->imageMontree();
        });
    }
    return player;
}

void Wfilm::setWindowSize(QWidget *window, int width, int height)
{
    window->setFixedSize(std::max(width, kMinimumSide), std::max(height, kMinimumSide));
}

// A file of sound alone has no picture to measure: its controller bar keeps the width the
// player has in the layout.
int Wfilm::playerWidth(const Movie &movie, int layoutWidth)
{
    return movie.baseWidth() > 0 ? movie.baseWidth() : layoutWidth;
}

bool Wfilm::forwardKey(const QString &key)
{
    if (App *app = App::instance())
        app->keyPressed(key);
    return false; // the toolkit goes on with the key
}

QSize Wfilm::playerSize(const Movie &movie, int under, const QRect &screen) const
{
    const QSize picture = WindowPlaces::playerPicture(this, Globales::PlaceWfilm,
                                                      QSize(playerWidth(movie, kLayoutPlayerWidth), movie.baseHeight()),
                                                      MP->controllerHeight() + under, 0, screen);
    return QSize(picture.width(), picture.height() + MP->controllerHeight());
}

void Wfilm::chargerFilm(std::shared_ptr<Movie> movie)
{
    if (!MP || !movie)
        return;
    // At the first-start places, and wherever the current subtitle's display follows the
    // window, the display keeps its room under the window, at its height in the layout, with
    // its title bar; at a place the user chose, with the foot of its frame too, which can be
    // thicker than the sides (the display can be resized). The display follows the window from
    // its first-start place, and from a place the user chose where the window, sized without
    // that room, would cover it.
    const QRect screen = WindowPlaces::playerScreen(this);
    const int room = WindowPlaces::kFrameEdge + WindowPlaces::kTitleBar + kSubtitleDisplayHeight;
    int under = room;
    if (!WindowPlaces::atFirstPlace(Globales::PlaceWfilm)) {
        const QSize alone = playerSize(*movie, 0, screen).expandedTo(QSize(kMinimumSide, kMinimumSide));
        const bool covered = WindowPlaces::meetsSubtitleDisplay(
            WindowPlaces::keptOnScreen(QRect(geometry().topLeft(), alone), screen));
        under = WindowPlaces::atFirstPlace(Globales::PlaceWsoustitrecourant) || covered ? room + WindowPlaces::kFrameEdge : 0;
    }
    const QSize player = playerSize(*movie, under, screen);
    MP->widget()->setGeometry(0, 0, player.width(), player.height());
    setWindowSize(this, player.width(), player.height());
    WindowPlaces::keepOnScreen(this, screen, under);
    WindowPlaces::placeSubtitleDisplay();
    MP->setMovie(std::move(movie));
}

void Wfilm::Play()
{
    if (MP)
        MP->play();
}

void Wfilm::Stop()
{
    if (MP)
        MP->stop();
}

void Wfilm::MP_Play()
{
    if (App *app = App::instance())
        app->hasBeenStarted();
}

void Wfilm::MP_Stop()
{
    if (App *app = App::instance())
        app->hasBeenStopped();
}

bool Wfilm::Event_KeyDown(const QString &key) { return forwardKey(key); }

void Wfilm::keyPressEvent(QKeyEvent *event)
{
    if (!Event_KeyDown(event->text()))
        event->ignore();
}

void Wfilm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wfilm::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWfilm); }
