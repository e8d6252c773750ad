#pragma once

#include "palettes/Iplayer.h"
#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class MoviePlayer;

// The movie window: the movie player alone, sized to the movie.
class Wfilm : public SingleWindow<Wfilm, QWidget>, public Iplayer
{
    Q_OBJECT

public:
    Wfilm();

    // The player, made by the installed movie backend; none when no backend is installed.
    MoviePlayer *MP = nullptr;

    void MP_Play();
    void MP_Stop();
    bool Event_KeyDown(const QString &key);
    void Event_Moved();

    void chargerFilm(std::shared_ptr<Movie> movie) override;
    void Play() override;
    void Stop() override;

    // What both player windows share: their player, wired to the application, and their
    // fixed size, never below the smallest a window may be.
    static MoviePlayer *createPlayer(QWidget *window);
    static void setWindowSize(QWidget *window, int width, int height);
    // The player's width for a movie: its picture's, or the layout's when it has none.
    static int playerWidth(const Movie &movie, int layoutWidth);
    static bool forwardKey(const QString &key);

protected:
    // The player's size for a movie on that screen, with `under` pixels kept under the window.
    QSize playerSize(const Movie &movie, int under, const QRect &screen) const;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
};
