#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>

// An opened movie file. Its times are counted in units of timeScale() per second.
class Movie
{
public:
    virtual ~Movie() = default;

    virtual QString path() const = 0;
    virtual qint64 duration() const = 0;   // in timeScale() units
    virtual int timeScale() const = 0;     // units per second
    virtual int baseWidth() const = 0;     // natural picture size in pixels
    virtual int baseHeight() const = 0;
    // Pictures per second; 0 when the movie has no picture or its rate is not known.
    virtual double frameRate() const { return 0.0; }
};

// A view that plays a movie, with a controller bar under the picture.
// play() and stop() emit played() and stopped() before they return; the controller bar and
// the end of the file emit them when they change the state.
class MoviePlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QWidget *widget() = 0;                   // the picture and the controller bar
    virtual void setMovie(std::shared_ptr<Movie> movie) = 0; // none (nullptr) empties the player
    virtual std::shared_ptr<Movie> movie() const = 0;

    // Seconds. After setPosition(t), t as set (clamped) while the seek is pending and while
    // the movie stays paused there; playing on, the time of each new picture, the first one
    // after t.
    virtual double position() const = 0;
    // Clamped to 0 .. duration; the picture shown is the one that holds the time.
    virtual void setPosition(double seconds) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual int controllerHeight() const = 0;        // pixels under the picture

    // Where a seek to `seconds` aims so that a player which shows the first picture at or
    // after its aim shows the picture that holds `seconds`: the start of the last picture
    // that starts at or before it. `seconds` itself when the picture rate is not known.
    static double pictureStart(double seconds, double frameRate);

signals:
    void played();
    void stopped();
    // The position moved other than by playing: a seek (setPosition, the controller bar)
    // or mpv landing on one.
    void positionChanged();
    // The user moved the position with the controller bar: a drag or a click of its slider,
    // the wheel over it. Follows the positionChanged() of that seek; setPosition() and where
    // a seek lands never emit it.
    void movedByUser();
    // While the movie plays: a new picture of it is on screen, or, for a movie without
    // picture, its position moved on. What follows the playback runs once for each.
    void frameShown();
    // A command of the player or its file failed; the message names the file.
    void failed(const QString &message);
};

// Opens movies and makes players; the program uses the mpv backend, tests use a fake.
class MovieBackend
{
public:
    virtual ~MovieBackend() = default;

    // None when the file cannot be opened as a movie; *error then says why.
    virtual std::shared_ptr<Movie> open(const QString &path, QString *error) = 0;
    virtual MoviePlayer *createPlayer(QWidget *parent) = 0;

    static MovieBackend *instance();
    static void setInstance(MovieBackend *backend); // not owned
};
