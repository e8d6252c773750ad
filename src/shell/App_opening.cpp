#include "shell/App.h"

// Opening a subtitle file and opening a video come with their own roads: the subtitle file
// with the encoding question and the table filled from it, the video with the player windows.
// Until then a chosen file is not opened.
void App::openSrtFile(const QString &) {}
void App::openFilm(const QString &) {}
