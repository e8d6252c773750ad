/*
 * Probes a movie file on a headless mpv core and keeps what it reads in an MpvMovie. probe()
 * checks that the path is a file, loads it paused and requires a positive, finite duration. Unless
 * mpv's "vid" reads "no", it waits for the first picture's format and the start of playback, then
 * reads the picture size, frame rate and the first picture's time. The duration is kept in
 * thousandths of a second, and the core is destroyed when probe() returns.
 */
#include "platform/gui/MpvMovie.h"

#include "model/Localizables.h"
#include "platform/gui/MpvHandle.h"

#include <QFileInfo>

#include <cmath>

namespace {
constexpr int kOpenTimeoutMs = 10000;
constexpr int kPictureTimeoutMs = 5000;
} // namespace

// A NaN, infinite, zero or negative rate or first-picture time is kept as 0.
MpvMovie::MpvMovie(const QString &path, qint64 duration, int width, int height, double frameRate,
                   double firstPicture)
    : m_path(path)
    , m_duration(duration)
    , m_width(width)
    , m_height(height)
    , m_frameRate(frameRate > 0.0 && std::isfinite(frameRate) ? frameRate : 0.0)
    , m_firstPicture(firstPicture > 0.0 && std::isfinite(firstPicture) ? firstPicture : 0.0)
{
}

std::shared_ptr<Movie> MpvMovie::probe(const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = MpvHandle::failure(path, Localizables::Loc_FichierInexistant());
        return nullptr;
    }
    auto mpv = MpvHandle::create(MpvHandle::Output::Headless, error);
    if (!mpv || !mpv->load(path, kOpenTimeoutMs, error))
        return nullptr;
    const double seconds = mpv->readDouble("duration", 0.0);
    // Written negated so that a NaN duration is rejected too.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        if (error)
            *error = mpv->failure(Localizables::Loc_PasUnFilmSansDuree());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    double firstPicture = 0.0;
    // When "vid" reads "no" nothing is waited for: width, height, frame rate and first picture all
    // stay 0.
    if (mpv->readText("vid") != QLatin1String("no")) {
        const MpvHandle::Opening opening = mpv->waitForVideoAndStart(kPictureTimeoutMs);
        if (opening.video) {
            // Read as doubles and truncated; a missing property gives 0.
            width = int(mpv->readDouble("video-params/dw", 0.0));
            height = int(mpv->readDouble("video-params/dh", 0.0));
            frameRate = mpv->readDouble("container-fps", 0.0);
        }
        // Paused where it opens, the movie shows its first picture at that picture's time.
        if (opening.video && opening.started)
            firstPicture = mpv->readDouble("time-pos", 0.0);
    }
    // For example, 12.3456 s times 1000 is 12345.6, rounded to 12346.
    const qint64 duration = std::llround(seconds * kTimeScale);
    return std::make_shared<MpvMovie>(QFileInfo(path).absoluteFilePath(), duration, width, height, frameRate,
                                      firstPicture);
}
