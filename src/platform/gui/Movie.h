#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>

// Where the pictures of a movie stand: picture k starts at first + k / rate. A rate of 0 is
// not known, and then nothing is known of where they stand.
struct PictureGrid
{
    double rate = 0.0;  // pictures a second
    double first = 0.0; // seconds

    bool known() const;
    // The number of the last picture that starts at or before `seconds` (a time a rounding
    // error short of a picture's start stands on it); negative before the first picture.
    double pictureAt(double seconds) const;
    // The number of the first picture that starts at or after `seconds`.
    double firstFrom(double seconds) const;
    double start(double picture) const { return first + picture / rate; }
};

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
    // Seconds on the player's clock to the first picture: the clock counts from the earliest
    // stream, and a picture can start after the sound.
    virtual double firstPictureTime() const { return 0.0; }
    PictureGrid pictureGrid() const { return {frameRate(), firstPictureTime()}; }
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
    // the movie rests where it landed; playing on, the later of t and the time of each new
    // picture.
    virtual double position() const = 0;
    // Clamped to 0 .. duration; the picture shown is the one that holds the time.
    virtual void setPosition(double seconds) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual int controllerHeight() const = 0;        // pixels under the picture

    // mpv's exact seek shows the first picture that starts at or after its aim less this.
    static constexpr double kSeekTolerance = 0.005;
    // Where such a seek aims so that it shows the picture that holds `seconds`, the last one
    // that starts at or before it (the first picture for a time before it): within the
    // tolerance past that picture's start and more than the tolerance past the start of the
    // one before, however short the pictures are. `seconds` itself when the rate is not known.
    static double seekAim(double seconds, const PictureGrid &pictures);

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
