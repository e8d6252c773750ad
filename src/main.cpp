#include "platform/CommandLine.h"
#include "platform/FileWriting.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/QtSystemServices.h"
#include "shell/App.h"
#include "shell/Demarrage.h"

#include <QApplication>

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
    // First of all: Qt writes files of its own (the file dialogs' settings) before the program
    // writes any, and a file-size limit must fail those writes, not end the program.
    FileWriting::survivreALaLimiteDeTaille();
    preferX11();
    QApplication qtApp(argc, argv);

    QtSystemServices services;
    SystemServices::setInstance(&services);
    MpvBackend movies;
    MovieBackend::setInstance(&movies);
    const std::unique_ptr<App> app = Demarrage::demarrer();

    // Files given on the command line arrive as documents handed over by the system.
    for (const QString &document : CommandLine::documents(QApplication::arguments()))
        app->postOpenDocument(document);

    const int status = qtApp.exec();
    SystemServices::setInstance(nullptr);
    MovieBackend::setInstance(nullptr);
    return status;
}
