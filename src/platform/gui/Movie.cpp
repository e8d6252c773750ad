#include "platform/gui/Movie.h"

#include <algorithm>
#include <cmath>

namespace {
MovieBackend *g_backend = nullptr;
}

MovieBackend *MovieBackend::instance() { return g_backend; }
void MovieBackend::setInstance(MovieBackend *backend) { g_backend = backend; }

namespace {
// A time a rounding error away from a picture's start stands on it.
constexpr double kOnAStart = 1e-6; // of a picture
} // namespace

bool PictureGrid::known() const { return rate > 0.0 && std::isfinite(rate) && std::isfinite(first); }

double PictureGrid::pictureAt(double seconds) const { return std::floor((seconds - first) * rate + kOnAStart); }

double PictureGrid::firstFrom(double seconds) const { return std::ceil((seconds - first) * rate - kOnAStart); }

double MoviePlayer::seekAim(double seconds, const PictureGrid &pictures)
{
    if (!pictures.known() || !std::isfinite(seconds))
        return seconds;
    const double start = pictures.start(std::max(0.0, pictures.pictureAt(seconds)));
    // The middle of the aims that work where a picture lasts less than twice the tolerance;
    // its start otherwise, where the demuxer finds the picture itself when it is a key one.
    return start + std::max(0.0, kSeekTolerance - 0.5 / pictures.rate);
}
