#include "palettes/Wpalettes.h"
#include "platform/CommandLine.h"
#include "platform/Localisation.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/QtSystemServices.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"

#include <QApplication>

#include <clocale>

// The program runs on X11; under Wayland it asks for the X server (xcb).
static void preferX11()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

int main(int argc, char *argv[])
{
    preferX11();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C"); // the movie player reads numbers in the C locale

    QtSystemServices services;
    SystemServices::setInstance(&services);
    MpvBackend movies;
    MovieBackend::setInstance(&movies);
    Localisation::init();

    // Start-up, in this order: the file types; the application object with its menu bar and
    // handlers; its Open event (settings, donation reminder, project); then the palette
    // manager, whose boxes read the window places that Open has loaded.
    FileTypes1::init();
    App app;
    app.Event_Open();
    Wpalettes::instance();
    app.Event_EnableMenuItems();

    // Files given on the command line arrive as documents handed over by the system.
    for (const QString &document : CommandLine::documents(QApplication::arguments()))
        app.postOpenDocument(document);

    const int status = qtApp.exec();
    SystemServices::setInstance(nullptr);
    MovieBackend::setInstance(nullptr);
    return status;
}
