#pragma once

#include "palettes/Wpalettes.h"
#include "platform/Paths.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <memory>

// The program started as main() starts it, on the fake services, and torn down again.
struct ShellFixture {
    std::unique_ptr<FakeSystemServices> fake = std::make_unique<FakeSystemServices>();
    std::unique_ptr<App> app;

    static QString preferencesFile()
    {
        return Paths::preferencesFile(Globales::preferencesFileName());
    }

    void start()
    {
        FileTypes1::init();
        app = std::make_unique<App>();
        app->Event_Open();
        Wpalettes::instance();
        app->Event_EnableMenuItems();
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
