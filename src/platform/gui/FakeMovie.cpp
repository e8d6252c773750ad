#include "platform/gui/FakeMovie.h"

#include <algorithm>
#include <cmath>

// A script without a known grid takes the told frame rate and keeps its first time; e.g. rate 0,
// first 0.1 and frameRate 25 place pictures at 0.1 s, 0.14 s, and so on.
FakeMovie::FakeMovie(const QString &path, qint64 duration, int timeScale, int width, int height,
                     double frameRate, const PictureGrid &pictures)
    : m_path(path)
    , m_duration(duration)
    , m_timeScale(timeScale)
    , m_width(width)
    , m_height(height)
    , m_frameRate(frameRate)
    , m_pictures(pictures.known() ? pictures : PictureGrid{frameRate, pictures.first})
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
    // Stopping first emits stopped() if the player was playing; the new movie then starts at 0
    // with no seek pending.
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

PictureGrid FakeMoviePlayer::pictures() const
{
    if (const auto *fake = dynamic_cast<const FakeMovie *>(m_movie.get()))
        return fake->pictures();
    return m_movie ? m_movie->pictureGrid() : PictureGrid();
}

double FakeMoviePlayer::picture(double number) const
{
    const PictureGrid grid = pictures();
    // firstFrom(duration) counts the pictures that start before the end; e.g. rate 25, first 0 and
    // a 2 s movie give 50, so the last is picture 49 at 1.96 s, and any larger number shows it.
    const double last = std::max(grid.firstFrom(durationSeconds()) - 1.0, 0.0);
    return grid.start(std::clamp(number, 0.0, last));
}

double FakeMoviePlayer::landing(double aim) const
{
    const PictureGrid grid = pictures();
    // E.g. rate 25 and aim 1.0: 0.995 s is 24.875 pictures, rounded up to 25, shown at 1.0 s.
    return grid.known() ? picture(grid.firstFrom(aim - kSeekTolerance)) : aim;
}

void FakeMoviePlayer::setPosition(double seconds)
{
    if (!m_movie)
        return;
    const double target = clamped(seconds);
    // The aim is taken from the grid the movie reports and the landing from the fake's own grid,
    // so a wrong reported rate shows in where the seek lands.
    m_picture = landing(seekAim(target, m_movie->pictureGrid()));
    // position() reads the clamped target, not the landing, until a later picture is shown.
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
    // The end time, which may lie past the last picture's start; with the seek dropped, position()
    // reads it.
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
    const PictureGrid grid = pictures();
    if (!grid.known()) {
        simulateAdvance(0.04);
        return;
    }
    // The picture after the one holding m_picture, capped at the last; the max keeps the time from
    // going back. At 1.0 s and 25 a second: picture 25, then 26 at 1.04 s.
    m_picture = std::max(m_picture, picture(grid.pictureAt(m_picture) + 1.0));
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
    // Inserting replaces any earlier script of the path, a refusal or pictures set before
    // included.
    m_scripts.insert(path, Script{duration, timeScale, width, height, rate, PictureGrid(), QString()});
}

void FakeMovieBackend::setPictures(const QString &path, double first, double rate)
{
    const auto it = m_scripts.find(path);
    if (it != m_scripts.end())
        it->pictures = PictureGrid{rate, first};
}

void FakeMovieBackend::refuse(const QString &path, const QString &error)
{
    Script script;
    // A refusal needs a non-empty error, since open() takes an empty one as an openable movie.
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
                                       it->frameRate, it->pictures);
}

MoviePlayer *FakeMovieBackend::createPlayer(QWidget *parent)
{
    auto *player = new FakeMoviePlayer(parent);
    // A weak pointer, so players deleted elsewhere drop out of players().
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
