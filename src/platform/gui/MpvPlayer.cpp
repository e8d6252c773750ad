#include "platform/gui/MpvPlayer.h"

#include "model/Localizables.h"
#include "platform/Numbers.h"
#include "platform/gui/MpvLibrary.h"
#include "platform/gui/MpvNativeView.h"
#include "platform/gui/MpvVideoWidget.h"
#include "platform/gui/PositionSlider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLoadTimeoutMs = 10000;

// Userdata of the observed properties.
enum Observed : quint64 { ObservedPause = 1, ObservedTime, ObservedEnd };

void paintBlack(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

MpvPlayer::Picture MpvPlayer::platformPicture()
{
    return MpvNativeView::available() ? Picture::NativeWindow : Picture::RenderApi;
}

MpvPlayer::MpvPlayer(MpvHandle::Output output, QWidget *parent, Picture picture)
    : MoviePlayer(parent)
    , m_output(output)
    , m_picture(picture)
{
    buildWidget(parent);
}

MpvPlayer::~MpvPlayer()
{
    closeCore();
    if (!parent())
        delete m_widget; // a window deletes the view it holds
}

// ----- the view and the controller bar

void MpvPlayer::buildWidget(QWidget *parent)
{
    m_widget = new QWidget(parent);
    m_widget->setObjectName(QStringLiteral("MovieView"));
    paintBlack(m_widget);
    auto *layout = new QVBoxLayout(m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *picture = nullptr;
    if (m_output == MpvHandle::Output::Video && m_picture == Picture::NativeWindow) {
        m_native = new MpvNativeView(m_widget);
        connect(m_native, &MpvNativeView::failed, this, &MpvPlayer::report);
        picture = m_native;
    } else if (m_output == MpvHandle::Output::Video) {
        m_view = new MpvVideoWidget(m_widget);
        connect(m_view, &MpvVideoWidget::renderContextCreated, this, [this] {
            QString error;
            if (m_mpv && !m_mpv->setText("vo", "libmpv", &error))
                report(error);
        });
        // Each new picture moves the slider and runs what follows the playback.
        connect(m_view, &MpvVideoWidget::frameShown, this, [this] {
            showPosition();
            if (m_playing)
                emit frameShown();
        });
        connect(m_view, &MpvVideoWidget::failed, this, [this](const QString &reason) {
            report(m_mpv ? m_mpv->failure(reason) : reason);
        });
        picture = m_view;
    } else {
        picture = new QWidget(m_widget);
        paintBlack(picture);
    }
    picture->setObjectName(QStringLiteral("MoviePicture"));
    layout->addWidget(picture, 1);
    layout->addWidget(buildController());
    showState();
    showPosition();
}

QWidget *MpvPlayer::buildController()
{
    auto *bar = new QWidget(m_widget);
    bar->setObjectName(QStringLiteral("MovieController"));
    bar->setFixedHeight(kControllerHeight);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0xd8, 0xd8, 0xd8));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 6, 0);
    row->setSpacing(4);

    // No focus: the window's keys go to the application, never to the bar.
    m_playButton = new QToolButton(bar);
    m_playButton->setObjectName(QStringLiteral("MoviePlayPause"));
    m_playButton->setFocusPolicy(Qt::NoFocus);
    m_playButton->setAutoRaise(true);
    m_playButton->setFixedSize(kControllerHeight, kControllerHeight);
    m_playButton->setIconSize(QSize(kControllerHeight - 6, kControllerHeight - 6));
    connect(m_playButton, &QToolButton::clicked, this, [this] { m_playing ? stop() : play(); });
    row->addWidget(m_playButton);

    m_slider = new PositionSlider(Qt::Horizontal, bar);
    m_slider->setObjectName(QStringLiteral("MoviePosition"));
    m_slider->setFocusPolicy(Qt::NoFocus);
    // The program moves the handle with the slider's signals blocked (showPosition): a value
    // that changes here is the user's.
    connect(m_slider, &QSlider::valueChanged, this, [this](int milliseconds) {
        setPosition(milliseconds / 1000.0);
        emit movedByUser();
    });
    row->addWidget(m_slider, 1);
    return bar;
}

void MpvPlayer::showState()
{
    if (!m_playButton)
        return;
    m_playButton->setEnabled(m_movie != nullptr);
    m_playButton->setIcon(m_widget->style()->standardIcon(
        m_playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void MpvPlayer::showPosition()
{
    if (!m_slider || m_slider->isSliderDown())
        return;
    const QSignalBlocker quiet(m_slider);
    m_slider->setEnabled(m_movie != nullptr);
    m_slider->setRange(0, m_movie ? Numbers::saturate(m_movie->duration() * 1000 / m_movie->timeScale()) : 0);
    m_slider->setValue(Numbers::toInt32(position() * 1000.0));
}

// ----- the movie and its core

void MpvPlayer::setMovie(std::shared_ptr<Movie> movie)
{
    if (m_playing)
        stop();
    closeCore();
    m_movie.reset();
    setPlaying(false); // also when mpv refused to pause
    QString error;
    if (movie && movie->timeScale() > 0 && startCore(movie->path(), movie->baseWidth() > 0, &error))
        m_movie = std::move(movie);
    else if (movie)
        report(error.isEmpty() ? MpvHandle::failure(movie->path(), Localizables::Loc_PasUnFilm()) : error);
    if (!m_movie)
        closeCore();
    showState();
    showPosition();
}

bool MpvPlayer::startCore(const QString &path, bool picture, QString *error)
{
    m_mpv = MpvHandle::create(m_output, error);
    if (!m_mpv || !m_mpv->load(path, kLoadTimeoutMs, error))
        return false;
    mpv_handle *handle = m_mpv->get();
    const MpvLibrary &api = m_mpv->api();
    const struct {
        Observed id;
        const char *name;
        mpv_format format;
    } observed[] = {{ObservedPause, "pause", MPV_FORMAT_FLAG},
                    {ObservedTime, "time-pos", MPV_FORMAT_DOUBLE},
                    {ObservedEnd, "eof-reached", MPV_FORMAT_FLAG}};
    for (const auto &property : observed) {
        // Through the render API the new pictures tell the position: mpv's report of each
        // would wake the program once more per frame. Otherwise it is the position that
        // tells, mpv reporting it once for each new frame.
        if (property.id == ObservedTime && picture && m_view)
            continue;
        const int rc = api.observe_property(handle, property.id, property.name, property.format);
        if (rc < 0) {
            *error = m_mpv->failure(api.errorText(rc));
            return false;
        }
    }
    api.set_wakeup_callback(handle, &MpvPlayer::onWakeup, this);
    if (picture && m_native && !m_native->attach(m_mpv.get(), error))
        return false;
    if (m_view)
        m_view->attach(m_mpv.get());
    queueDrain();
    return true;
}

void MpvPlayer::closeCore()
{
    if (!m_mpv)
        return;
    m_mpv->api().set_wakeup_callback(m_mpv->get(), nullptr, nullptr);
    // The render context goes before the core it draws.
    if (m_view)
        m_view->detach();
    if (m_native)
        m_native->detach();
    m_mpv.reset();
    m_newFrames = 0;
    m_seeking = false;
    m_timeSet.reset();
    m_seekSent = m_seekReplied = 0;
    m_latestSeekStarted = false;
}

quint64 MpvPlayer::renders() const
{
    if (m_view)
        return m_view->renders();
    if (!m_native || !m_mpv)
        return 0;
    const qint64 dropped = m_mpv->readInt64("frame-drop-count", 0);
    return m_newFrames > quint64(std::max<qint64>(dropped, 0)) ? m_newFrames - quint64(dropped) : 0;
}

double MpvPlayer::durationSeconds() const
{
    if (!m_movie || m_movie->timeScale() <= 0)
        return 0.0;
    return double(m_movie->duration()) / m_movie->timeScale();
}

void MpvPlayer::report(const QString &message) { emit failed(message); }

// ----- position, play and stop

double MpvPlayer::position() const
{
    if (!m_timeSet)
        return pictureTime();
    if (m_seeking)
        return *m_timeSet;
    // The time set stands while the movie rests where the seek landed, and after it until a
    // picture after that time is on screen. Just after landing, mpv's time-pos can tell the
    // aim a moment before the picture's own time.
    if (!m_playedOn)
        return *m_timeSet;
    const double picture = pictureTime();
    return std::abs(picture - m_aim) < 1e-9 ? *m_timeSet : std::max(*m_timeSet, picture);
}

double MpvPlayer::pictureTime() const
{
    if (!m_mpv || !m_movie)
        return 0.0;
    const double seconds = m_mpv->readDouble("time-pos", 0.0);
    return std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, durationSeconds());
}

void MpvPlayer::setPosition(double seconds)
{
    if (!m_mpv || !m_movie)
        return;
    // mpv reads a negative target as counted from the end.
    const double target = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, durationSeconds());
    // One seek, aimed so that mpv shows the picture that holds the target.
    const double aim = seekAim(target, m_movie->pictureGrid());
    const QByteArray text = QByteArray::number(aim, 'f', 6);
    m_aim = text.toDouble();
    const char *args[] = {"seek", text.constData(), "absolute", nullptr};
    const uint64_t serial = m_seekSent + 1;
    const int rc = m_mpv->api().command_async(m_mpv->get(), serial, args);
    if (rc < 0) {
        report(m_mpv->failure(m_mpv->api().errorText(rc)));
        return;
    }
    m_seekSent = serial;
    m_latestSeekStarted = false;
    m_seeking = true;
    m_timeSet = target;
    m_playedOn = false;
    showPosition();
    emit positionChanged();
}

void MpvPlayer::play()
{
    // At the end mpv would pause again at once, and tell nobody: there is nothing to play.
    if (!m_mpv || !m_movie || (!m_seeking && m_mpv->readFlag("eof-reached", false)))
        return;
    QString error;
    if (!m_mpv->setFlag("pause", false, &error)) {
        report(error);
        return;
    }
    setPlaying(true);
}

void MpvPlayer::stop()
{
    QString error;
    if (m_mpv && !m_mpv->setFlag("pause", true, &error)) {
        report(error);
        return;
    }
    setPlaying(false);
}

void MpvPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    if (playing && !m_seeking)
        m_playedOn = true;
    showState();
    if (playing)
        emit played();
    else
        emit stopped();
}

void MpvPlayer::readPlayingState()
{
    if (m_mpv)
        setPlaying(!m_mpv->readFlag("pause", true));
}

// ----- events of the core

void MpvPlayer::onWakeup(void *context)
{
    // Called on one of mpv's threads: only queue the work onto the GUI thread.
    auto *self = static_cast<MpvPlayer *>(context);
    if (!self->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(self, [self] { self->drain(); }, Qt::QueuedConnection);
}

void MpvPlayer::queueDrain()
{
    if (!m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

void MpvPlayer::drain()
{
    m_drainQueued = false;
    const QPointer<MpvPlayer> alive(this);
    while (alive && m_mpv) {
        const mpv_event *event = m_mpv->api().wait_event(m_mpv->get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        m_seekReplied = std::max(m_seekReplied, event.reply_userdata);
        if (event.error < 0) {
            if (event.reply_userdata == m_seekSent) {
                m_seeking = false;
                m_timeSet.reset();
            }
            report(m_mpv->failure(m_mpv->api().errorText(event.error)));
        }
        break;
    case MPV_EVENT_SEEK:
        if (m_seekReplied == m_seekSent)
            m_latestSeekStarted = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_latestSeekStarted)
            landed();
        // A seek can land on the end, where mpv pauses by itself.
        readPlayingState();
        showPosition();
        emit positionChanged();
        break;
    case MPV_EVENT_END_FILE:
        handleEndOfFile(event);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        if (event.reply_userdata == ObservedTime) {
            m_newFrames += m_native && m_native->drawing();
            showPosition();
            if (!m_playing)
                emit positionChanged();
            else
                emit frameShown();
        } else {
            if (event.reply_userdata == ObservedEnd && m_latestSeekStarted)
                landed(); // a seek that landed on the end restarts nothing
            readPlayingState();
        }
        break;
    default:
        break;
    }
}

void MpvPlayer::landed()
{
    if (!m_seeking)
        return;
    m_seeking = false;
    m_playedOn = m_playing;
}

void MpvPlayer::handleEndOfFile(const mpv_event &event)
{
    // With keep-open the file ends only when mpv gives up on it.
    const auto *end = static_cast<const mpv_event_end_file *>(event.data);
    m_seeking = false;
    m_timeSet.reset();
    if (end->reason == MPV_END_FILE_REASON_ERROR)
        report(m_mpv->failure(m_mpv->api().errorText(end->error)));
    setPlaying(false);
}
