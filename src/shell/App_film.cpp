#include "shell/App.h"

// Opening a video: to be completed with the player windows.
void App::openFilm(const QString &) {}
