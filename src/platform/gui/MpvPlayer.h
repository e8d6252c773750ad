#pragma once

#include "platform/gui/Movie.h"
#include "platform/gui/MpvHandle.h"

#include <QPointer>

#include <atomic>
#include <cstdint>
#include <optional>

class MpvNativeView;
class MpvVideoWidget;
class QSlider;
class QToolButton;
struct mpv_event;

// A player over libmpv. It owns its core (the handle, its options, commands and events)
// and works headless; its view owns only the render context.
//
// Two windows showing one movie: each player opens the movie's file on a core of its own
// when it is given the movie, so every player keeps its own position and the render
// context of each core belongs to exactly one view. A core starts with its picture drawn
// into nothing and turns to the view once the view can take the picture.
//
// The picture: on X11 mpv draws into a native window of its own, and the new frames are told
// by mpv's reports of the playback position (one for each frame it puts on screen); elsewhere
// it draws through its render API into a GL widget, which tells each frame it draws (a hidden
// window makes no render context until it is first shown). The choice is made once, when the
// player is made.
//
// The state reported by played() and stopped() is the player's own: play() and stop() set
// it and emit at once; a later change made by mpv (the pause at the end of the file) is
// read back from the core when its event arrives. A seek is pending from setPosition()
// until mpv has landed on it.
//
// mpv's exact seek shows the first picture that starts at or after its aim less 5 ms, and
// its time-pos is that picture's time. A seek to t therefore aims where that picture is the
// one that holds t, counted from the movie's first picture at its picture rate, and
// position() answers t itself from the seek while the seek is pending and while the movie
// rests where it landed; played on, the later of t and the picture's time. Without a
// picture rate the aim is t, and mpv shows the first picture at or after t less 5 ms.
class MpvPlayer : public MoviePlayer
{
    Q_OBJECT
public:
    static constexpr int kControllerHeight = 20;

    enum class Picture { NativeWindow, RenderApi };
    // A native window where the platform gives one that mpv can draw into.
    static Picture platformPicture();

    MpvPlayer(MpvHandle::Output output, QWidget *parent, Picture picture = platformPicture());
    ~MpvPlayer() override;

    QWidget *widget() override { return m_widget; }
    void setMovie(std::shared_ptr<Movie> movie) override;
    std::shared_ptr<Movie> movie() const override { return m_movie; }

    double position() const override;
    void setPosition(double seconds) override;
    void play() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    int controllerHeight() const override { return kControllerHeight; }

    Picture picture() const { return m_picture; }
    // How many pictures mpv has put on screen with the present core, as mpv tells: the
    // frames drawn through the render API, or the new frames mpv reported while drawing into
    // the native window less those it dropped.
    quint64 renders() const;
    // The time of the picture on screen, as mpv tells it; 0 without a movie.
    double pictureTime() const;
    // Whether a seek is on its way: sent, and not yet landed.
    bool isSeeking() const { return m_seeking; }

private:
    void buildWidget(QWidget *parent);
    QWidget *buildController();
    bool startCore(const QString &path, bool picture, QString *error);
    void closeCore();
    void queueDrain();
    void drain();
    void handleEvent(const mpv_event &event);
    void handleEndOfFile(const mpv_event &event);
    void readPlayingState();
    void landed(); // the latest seek is on screen
    void setPlaying(bool playing);
    void showState();    // the play/pause button
    void showPosition(); // the slider
    void report(const QString &message);
    double durationSeconds() const;
    static void onWakeup(void *context);

    MpvHandle::Output m_output;
    Picture m_picture;
    std::unique_ptr<MpvHandle> m_mpv;
    std::shared_ptr<Movie> m_movie;
    QPointer<QWidget> m_widget;
    QPointer<MpvVideoWidget> m_view; // the render API's, none when headless
    QPointer<MpvNativeView> m_native; // the native window's, none when headless
    quint64 m_newFrames = 0;         // position reports while mpv draws into the native window
    QPointer<QToolButton> m_playButton;
    QPointer<QSlider> m_slider;
    bool m_playing = false;
    std::atomic<bool> m_drainQueued{false};

    // Seeks are sent with a serial; mpv answers each with a reply, then starts the seek
    // (SEEK) and ends it (PLAYBACK_RESTART). The seek stays pending until a restart that
    // follows a seek started after the reply of the latest serial.
    bool m_seeking = false;
    uint64_t m_seekSent = 0;
    uint64_t m_seekReplied = 0;
    bool m_latestSeekStarted = false;
    // The time of the latest seek, which position() answers until a picture after it is shown:
    // none before the first seek, and after a seek that failed.
    std::optional<double> m_timeSet;
    // Whether the movie has played since the latest seek landed.
    bool m_playedOn = false;
    double m_aim = 0.0; // where the latest seek was aimed, as mpv reads it
};
