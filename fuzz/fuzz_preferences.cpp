// Preferences files read into the settings, and the settings written and read back.
#include "Cible.h"
#include "ProprietesPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The checks write the preferences file: into a folder of our own, in memory when the
    // system offers one, since every write is synced to disk.
    static QTemporaryDir home(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/quillet-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/quillet-fuzz-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    static QCoreApplication app(Cible::argc, Cible::argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Cible::exiger(ProprietesPreferences::verifier(Cible::entree(data, size)));
    return 0;
}
