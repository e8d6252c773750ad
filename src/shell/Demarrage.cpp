/*
 * Sets up process-wide Qt and C settings before any window exists, then builds the App and hands
 * ownership of it to the caller through the returned pointer.
 */
#include "shell/Demarrage.h"

#include "palettes/Wpalettes.h"
#include "platform/Localisation.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"

#include <QApplication>

#include <clocale>

std::unique_ptr<App> Demarrage::demarrer()
{
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Closing the last window does not end the event loop by itself; quitting goes through the
    // program's own rule.
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C"); // the movie player reads numbers in the C locale
    Localisation::init();

    FileTypes1::init();
    auto app = std::make_unique<App>();
    app->Event_Open();
    Wpalettes::instance();
    app->Event_EnableMenuItems();
    return app;
}
