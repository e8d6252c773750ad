// SubRip texts read into the subtitle table, and the table written and read back.
#include "Cible.h"
#include "ProprietesTableau.h"

#include "settings/Globales.h"

#include <QApplication>
#include <QTemporaryDir>

// The checks write settings, so HOME and XDG_CONFIG_HOME point at a temporary folder of their own.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // The offscreen platform lets the QApplication and its widgets be built with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(Cible::argc, Cible::argv);
    app.setQuitOnLastWindowClosed(false);
    // The defaults are filled in before the services and the App are built; all of them live for
    // the whole run.
    Globales::defaultGlobales();
    static FakeSystemServices services;
    static App application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Cible::exiger(ProprietesTableau::verifier(Cible::entree(data, size)));
    return 0;
}
