#pragma once

#include "platform/gui/Movie.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <optional>

// A movie of the fake backend: a path with a scripted duration, picture size and frame rate.
class FakeMovie : public Movie
{
public:
    FakeMovie(const QString &path, qint64 duration, int timeScale, int width, int height,
              double frameRate = 25.0, const PictureGrid &pictures = {});

    QString path() const override { return m_path; }
    qint64 duration() const override { return m_duration; }
    int timeScale() const override { return m_timeScale; }
    int baseWidth() const override { return m_width; }
    int baseHeight() const override { return m_height; }
    double frameRate() const override { return m_frameRate; }
    double firstPictureTime() const override { return m_pictures.first; }
    // Where its pictures stand: at the rate the player is told unless the script gave
    // another (a movie whose rate the player is not told, or told from uneven times).
    PictureGrid pictures() const { return m_pictures; }

private:
    QString m_path;
    qint64 m_duration;
    int m_timeScale;
    int m_width;
    int m_height;
    double m_frameRate;
    PictureGrid m_pictures;
};

// A player that keeps a position and a playing state; nothing moves by itself. Tests drive
// what the controller bar or the end of the file would do with the simulate...() calls.
// A seek lands at once, aimed as the real player aims, where mpv's exact seek lands: on the
// first of the movie's pictures at or after its aim less 5 ms (the last picture past the end).
class FakeMoviePlayer : public MoviePlayer
{
    Q_OBJECT
public:
    static constexpr int kControllerHeight = 16;

    explicit FakeMoviePlayer(QWidget *parent);
    ~FakeMoviePlayer() override;

    QWidget *widget() override { return m_widget; }
    void setMovie(std::shared_ptr<Movie> movie) override;
    std::shared_ptr<Movie> movie() const override { return m_movie; }

    double position() const override { return m_timeSet.value_or(m_picture); }
    void setPosition(double seconds) override;
    void play() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    int controllerHeight() const override { return kControllerHeight; }

    // What the user's click on the controller bar would do.
    void simulateControllerToggle();
    // Playback reaching the end of the movie: the position goes to the end and it stops.
    void simulateEnd();
    // Playback moving on by some seconds (clamped like setPosition); while playing, a new
    // picture is shown and reports it, as the only report; at rest the move is reported as
    // a seek. A jump of many seconds is a picture far from the last one.
    void simulateAdvance(double seconds);
    // While playing, the next picture of the movie after the one on screen (the last one
    // stays); a movie without a picture rate moves on by 40 ms.
    void simulateNextPicture();
    // The player reporting, after a seek, the picture where it landed, and reading its time.
    void simulateLanding(double seconds);
    // The user moving the controller bar's slider to a position: its seek, then the report
    // that the user moved it.
    void simulateSliderMove(double seconds);

    // The time of the picture on screen: where the latest seek landed, or played on to.
    double pictureTime() const { return m_picture; }

    int playCount() const { return m_playCount; }  // played() emitted so far
    int stopCount() const { return m_stopCount; }  // stopped() emitted so far

private:
    double durationSeconds() const;
    double clamped(double seconds) const; // to 0 .. duration
    double landing(double aim) const;     // the picture a seek to aim shows
    PictureGrid pictures() const;         // where the movie's pictures stand
    double picture(double number) const;  // the time of a picture, the last past the end
    void setPlaying(bool playing);

    QPointer<QWidget> m_widget;
    std::shared_ptr<Movie> m_movie;
    double m_picture = 0.0;
    std::optional<double> m_timeSet; // the latest seek's, until a picture after it is shown
    bool m_playing = false;
    int m_playCount = 0;
    int m_stopCount = 0;
};

// Opens only the paths it was told about: a scripted movie, or a scripted refusal. Any
// other path is refused as "not a movie".
class FakeMovieBackend : public MovieBackend
{
public:
    // Unless told, a movie with a picture has 25 pictures a second and one without has none.
    void addMovie(const QString &path, qint64 duration, int width = 320, int height = 240,
                  int timeScale = 1000, std::optional<double> frameRate = std::nullopt);
    // Where the pictures of a movie added stand: from `first`, at `rate` a second, whatever
    // rate the player is told.
    void setPictures(const QString &path, double first, double rate);
    void refuse(const QString &path, const QString &error);

    std::shared_ptr<Movie> open(const QString &path, QString *error) override;
    MoviePlayer *createPlayer(QWidget *parent) override;

    int openCount() const { return m_openCount; }        // calls to open()
    QList<FakeMoviePlayer *> players() const;           // live players, in creation order

private:
    struct Script {
        qint64 duration = 0;
        int timeScale = 1000;
        int width = 0;
        int height = 0;
        double frameRate = 25.0;
        PictureGrid pictures;
        QString error; // not empty: the path is refused with it
    };
    QHash<QString, Script> m_scripts;
    QList<QPointer<FakeMoviePlayer>> m_players;
    int m_openCount = 0;
};
