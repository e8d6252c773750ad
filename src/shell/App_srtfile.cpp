#include "shell/App.h"

// Opening a subtitle file: to be completed with the encoding question and the table filled from it.
void App::openSrtFile(const QString &) {}
