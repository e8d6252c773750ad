#include "platform/gui/FakeMovie.h"

#include <algorithm>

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
    m_position = 0.0;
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

void FakeMoviePlayer::setPosition(double seconds)
{
    if (!m_movie)
        return;
    m_position = clamped(seconds);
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
    m_position = durationSeconds();
    setPlaying(false);
}

// As the player does: while playing, a picture reports the new position; at rest, a move.
void FakeMoviePlayer::simulateAdvance(double seconds)
{
    if (!m_playing) {
        setPosition(m_position + seconds);
        return;
    }
    if (!m_movie)
        return;
    m_position = clamped(m_position + seconds);
    emit frameShown();
}

void FakeMoviePlayer::simulateLanding(double seconds) { setPosition(seconds); }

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
