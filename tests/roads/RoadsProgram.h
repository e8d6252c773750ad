#pragma once

#include "common/TestEnv.h"
#include "palettes/Wboutons.h"
#include "palettes/Wpalettes.h"
#include "platform/Localisation.h"
#include "platform/Paths.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"
#include "settings/Wencodage.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The whole program as main() starts it, on the real movie player and the scripted dialogs:
// the user's roads drive its windows with clicks and keys.
class RoadsProgram
{
public:
    FakeSystemServices system;
    MpvBackend movies;
    std::unique_ptr<App> app;
    // Answers the next modal window that runs its own event loop (exec()); without it such a
    // window is closed. Dialogs shown without a loop of their own stay open for the test.
    std::function<void(QWidget *)> driver;

    // The real movie player, or the one given (a fake that opens movies of any size).
    explicit RoadsProgram(MovieBackend *backend = nullptr)
    {
        MovieBackend::setInstance(backend ? backend : &movies);
        system.onModal = [this](QWidget *window) { answerModal(window); };
        start();
    }

    ~RoadsProgram()
    {
        stop();
        MovieBackend::setInstance(nullptr);
    }

    // Start-up in main()'s order.
    void start()
    {
        Localisation::init();
        FileTypes1::init();
        app = std::make_unique<App>();
        app->Event_Open();
        Wpalettes::instance();
        app->Event_EnableMenuItems();
    }

    // The program gone, its windows with it.
    void stop()
    {
        for (QWidget *w : WindowRegistry::windows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    static QString preferencesFile() { return Paths::preferencesFile(Globales::preferencesFileName()); }

    // A click where the user clicks a check box: on its square.
    static void tick(QCheckBox *box)
    {
        QVERIFY(box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void push(QAbstractButton *button)
    {
        QVERIFY2(button->isEnabled(), qPrintable(button->text()));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Opens a file through the actions palette's button and the open dialog.
    void openSubtitles(const QString &path)
    {
        system.openAnswers = {path};
        push(Wboutons::instance()->PBopenSrtFile);
    }
    void openMovie(const QString &path)
    {
        system.openAnswers = {path};
        push(Wboutons::instance()->PBopenFilm);
    }

    // Every row of the table as its four cells.
    static QList<QStringList> rows()
    {
        QList<QStringList> out;
        const ListeSousTitres *list = Wtableau::instance()->LBst;
        for (int32_t r = 0; r < list->ListCount(); ++r)
            out.append({list->Cell(r, 0), list->Cell(r, 1), list->Cell(r, 2), list->Cell(r, 3)});
        return out;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private:
    void answerModal(QWidget *window)
    {
        static const QSet<QString> shownWithoutLoop{QStringLiteral("Wappend"), QStringLiteral("Wdecaler")};
        const QString name = QString::fromLatin1(window->metaObject()->className());
        if (shownWithoutLoop.contains(name))
            return;
        if (driver) {
            auto answer = std::move(driver);
            driver = nullptr;
            answer(window);
            return;
        }
        // The encoding question is answered as most users answer it: OK on the proposed
        // encoding. Closing it would cancel the opening.
        if (auto *encoding = qobject_cast<Wencodage *>(window)) {
            push(encoding->PushButton1);
            return;
        }
        window->close();
    }
};
