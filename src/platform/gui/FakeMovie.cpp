#include "platform/gui/FakeMovie.h"

#include <algorithm>
#include <cmath>

FakeMovie::FakeMovie(const QString &path, qint64 duration, int timeScale, int width, int height,
                     double frameRate)
    : m_path(path)
    , m_duration(duration)
    , m_timeScale(timeScale)
    , m_width(width)
    , m_height(height)
    , m_frameRate(frameRate)
{
}

FakeMoviePlayer::FakeMoviePlayer(QWidget *parent)
    : MoviePlayer(parent)
    , m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("FakeMovieView"));
}

FakeMoviePlayer::~FakeMoviePlayer()
{
    // The view belongs to the window when the player has a parent, else to the player.
    if (!parent())
        delete m_widget;
}

void FakeMoviePlayer::setMovie(std::shared_ptr<Movie> movie)
{
    stop();
    m_movie = std::move(movie);
    m_picture = 0.0;
    m_timeSet.reset();
}

double FakeMoviePlayer::durationSeconds() const
{
    if (!m_movie || m_movie->timeScale() <= 0)
        return 0.0;
    return double(m_movie->duration()) / m_movie->timeScale();
}

double FakeMoviePlayer::clamped(double seconds) const
{
    return seconds > 0.0 ? std::min(seconds, durationSeconds()) : 0.0; // NaN too: 0
}

double FakeMoviePlayer::landing(double aim) const
{
    const double rate = m_movie ? m_movie->frameRate() : 0.0;
    if (!(rate > 0.0))
        return aim;
    constexpr double kTolerance = 0.005;
    const double pictures = std::ceil(durationSeconds() * rate - 1e-6);
    const double first = std::ceil((aim - kTolerance) * rate - 1e-6);
    return std::clamp(first, 0.0, std::max(pictures - 1.0, 0.0)) / rate;
}

void FakeMoviePlayer::setPosition(double seconds)
{
    if (!m_movie)
        return;
    const double target = clamped(seconds);
    m_picture = landing(pictureStart(target, m_movie->frameRate()));
    m_timeSet = target;
    emit positionChanged();
}

void FakeMoviePlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    if (playing) {
        ++m_playCount;
        emit played();
    } else {
        ++m_stopCount;
        emit stopped();
    }
}

void FakeMoviePlayer::play()
{
    if (m_movie)
        setPlaying(true);
}

void FakeMoviePlayer::stop() { setPlaying(false); }

void FakeMoviePlayer::simulateControllerToggle()
{
    if (m_playing)
        stop();
    else
        play();
}

void FakeMoviePlayer::simulateEnd()
{
    if (!m_movie)
        return;
    m_picture = durationSeconds();
    m_timeSet.reset();
    setPlaying(false);
}

// As the player does: while playing, a picture reports the new position; at rest, a move.
void FakeMoviePlayer::simulateAdvance(double seconds)
{
    if (!m_playing) {
        setPosition(position() + seconds);
        return;
    }
    if (!m_movie)
        return;
    // On from the time read: a test's steps count from the time it set.
    m_picture = clamped(position() + seconds);
    if (m_timeSet && m_picture > *m_timeSet)
        m_timeSet.reset();
    emit frameShown();
}

void FakeMoviePlayer::simulateNextPicture()
{
    if (!m_playing || !m_movie)
        return;
    const double rate = m_movie->frameRate();
    if (!(rate > 0.0)) {
        simulateAdvance(0.04);
        return;
    }
    m_picture = std::max(m_picture, landing((std::floor(m_picture * rate + 1e-6) + 1.0) / rate));
    if (m_timeSet && m_picture > *m_timeSet)
        m_timeSet.reset();
    emit frameShown();
}

void FakeMoviePlayer::simulateLanding(double seconds)
{
    if (!m_movie)
        return;
    m_picture = clamped(seconds);
    m_timeSet.reset();
    emit positionChanged();
}

void FakeMoviePlayer::simulateSliderMove(double seconds)
{
    if (!m_movie)
        return;
    setPosition(seconds);
    emit movedByUser();
}

void FakeMovieBackend::addMovie(const QString &path, qint64 duration, int width, int height,
                                int timeScale, std::optional<double> frameRate)
{
    const double rate = frameRate.value_or(width > 0 && height > 0 ? 25.0 : 0.0);
    m_scripts.insert(path, Script{duration, timeScale, width, height, rate, QString()});
}

void FakeMovieBackend::refuse(const QString &path, const QString &error)
{
    Script script;
    script.error = error.isEmpty() ? QStringLiteral("refused") : error;
    m_scripts.insert(path, script);
}

std::shared_ptr<Movie> FakeMovieBackend::open(const QString &path, QString *error)
{
    ++m_openCount;
    const auto it = m_scripts.constFind(path);
    QString why;
    if (it == m_scripts.constEnd())
        why = QStringLiteral("%1 is not a movie").arg(path);
    else if (!it->error.isEmpty())
        why = it->error;
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    return std::make_shared<FakeMovie>(path, it->duration, it->timeScale, it->width, it->height,
                                       it->frameRate);
}

MoviePlayer *FakeMovieBackend::createPlayer(QWidget *parent)
{
    auto *player = new FakeMoviePlayer(parent);
    m_players.append(player);
    return player;
}

QList<FakeMoviePlayer *> FakeMovieBackend::players() const
{
    QList<FakeMoviePlayer *> live;
    for (const QPointer<FakeMoviePlayer> &p : m_players)
        if (p)
            live.append(p.data());
    return live;
}
