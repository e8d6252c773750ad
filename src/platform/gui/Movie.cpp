#include "platform/gui/Movie.h"

namespace {
MovieBackend *g_backend = nullptr;
}

MovieBackend *MovieBackend::instance() { return g_backend; }
void MovieBackend::setInstance(MovieBackend *backend) { g_backend = backend; }
