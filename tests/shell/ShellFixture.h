#pragma once

#include "common/TestFiles.h"
#include "palettes/Wpalettes.h"
#include "platform/Paths.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/Demarrage.h"
#include "shell/FileTypes1.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The program started as main() starts it, on the fake services, and torn down again.
struct ShellFixture {
    std::unique_ptr<FakeSystemServices> fake = std::make_unique<FakeSystemServices>();
    std::unique_ptr<App> app;
    QTemporaryDir files; // the files the test writes and opens

    static QString preferencesFile()
    {
        return Paths::preferencesFile(Globales::preferencesFileName());
    }

    void start() { app = Demarrage::demarrer(); }

    // Writes the bytes as the file `name` of this fixture's folder and opens it, read in the
    // set encoding and frame rate without asking; gives the file's path.
    QString openFile(const QByteArray &bytes, const QString &name = QStringLiteral("a.srt"))
    {
        const QString path = TestFiles::write(files, name, bytes);
        Globales::Glo_AskEncodingAtEachLaunch = false;
        Globales::Glo_AskFramerateAtEachLaunch = false;
        app->openSrtFile(path);
        return path;
    }

    QAction *item(const char *name) const { return app->menuItem(QString::fromLatin1(name)); }

    static void closeAllWindows()
    {
        for (QWidget *w : WindowRegistry::windows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ~ShellFixture()
    {
        closeAllWindows();
        app.reset();
        QFile::remove(preferencesFile());
        Globales::Glo_EmplacementDesFenetres.clear();
    }
};
