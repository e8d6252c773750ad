#include "platform/gui/Movie.h"

#include <algorithm>
#include <cmath>

namespace {
MovieBackend *g_backend = nullptr;
}

MovieBackend *MovieBackend::instance() { return g_backend; }
void MovieBackend::setInstance(MovieBackend *backend) { g_backend = backend; }

double MoviePlayer::pictureStart(double seconds, double frameRate)
{
    if (!(frameRate > 0.0) || !std::isfinite(frameRate) || !std::isfinite(seconds))
        return seconds;
    // A time a rounding error short of a picture's start stands on that picture.
    const double picture = std::floor(seconds * frameRate + 1e-6);
    return std::max(0.0, picture / frameRate);
}
