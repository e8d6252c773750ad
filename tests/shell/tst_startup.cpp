#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "palettes/Winformations.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/MpvLibrary.h"
#include "shell/Wincitation.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// Start-up order and the donation countdown.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ShellFixture::closeAllWindows(); }

    // The palette manager opens only once the settings are loaded: the palettes take the
    // places read from the preferences file.
    void settingsLoadedBeforePaletteManagerOpens()
    {
        Globales::readGlobales();
        Globales::Glo_EmplacementDesFenetres[Globales::PlaceWinformations] = 321;
        Globales::Glo_EmplacementDesFenetres[Globales::PlaceWinformations + 1] = 123;
        Globales::Glo_LancementsAvantIncitation = 5;
        QVERIFY(Globales::writeGlobales());
        Globales::Glo_EmplacementDesFenetres.clear();

        ShellFixture f;
        f.start();
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.size(), int(Globales::EmplacementsCount));
        QCOMPARE(Winformations::instance()->geometry().top(), 321);
        QCOMPARE(Winformations::instance()->geometry().left(), 123);
        QVERIFY(Wpalettes::existing()->isVisible());
        QVERIFY(f.item("MenPalettes")->isChecked());
        QVERIFY(f.item("MenActions")->isChecked());
        QVERIFY(!Winformations::instance()->isVisible());
    }

    // The program lives on while every window is hidden or closed, until it is told to
    // quit; the about box and the preferences file carry its version.
    void applicationSetUpByStartUp()
    {
        QApplication::setQuitOnLastWindowClosed(true);
        ShellFixture f;
        f.start();
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quillet"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0"));
    }

    // A session without a movie pays nothing for the movie player: its library is neither
    // linked into the program nor loaded by start-up.
    void noPlayerLibraryWithoutAMovie()
    {
        MpvBackend movies(MpvHandle::Output::Headless);
        MovieBackend::setInstance(&movies);
        ShellFixture f;
        f.start(); // the players of both movie windows are made
        MovieBackend::setInstance(nullptr);
        QVERIFY(!MpvLibrary::isLoaded());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libmpv"));
    }

    void countdown_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("button"); // pressed in the reminder; empty: closed; Return: that key
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("urls");
        QTest::addColumn<int>("messages");
        QTest::newRow("positive counts down") << 3 << "" << false << 2 << 0 << 0;
        QTest::newRow("one leaves zero") << 1 << "" << false << 0 << 0 << 0;
        QTest::newRow("negative never changes") << -7 << "" << false << -7 << 0 << 0;
        QTest::newRow("zero, closed by its box") << 0 << "" << true << 0 << 0 << 0;
        QTest::newRow("zero, donate") << 0 << "PBdonner" << true << -1 << 1 << 0;
        QTest::newRow("zero, remind me later") << 0 << "PBrapplerpustard" << true << 4 << 0 << 0;
        QTest::newRow("zero, forget") << 0 << "PBoublierdon" << true << -1 << 0 << 1;
        // Return answers with the default button: the reminder comes back later, and no page opens.
        QTest::newRow("zero, Return") << 0 << "Return" << true << 4 << 0 << 0;
    }

    void countdown()
    {
        QFETCH(int, stored);
        QFETCH(QString, button);
        QFETCH(bool, shown);
        QFETCH(int, after);
        QFETCH(int, urls);
        QFETCH(int, messages);
        Globales::readGlobales();
        Globales::Glo_LancementsAvantIncitation = stored;
        QVERIFY(Globales::writeGlobales());

        ShellFixture f;
        bool managerOpenWhileShown = false;
        f.fake->onModal = [&](QWidget *w) {
            managerOpenWhileShown = Wpalettes::existing() != nullptr;
            auto *reminder = qobject_cast<Wincitation *>(w);
            QVERIFY(reminder);
            if (button.isEmpty()) {
                reminder->close();
                return;
            }
            if (button == "Return") {
                QPointer<Wincitation> shownReminder(reminder);
                QWidget *focus = reminder->focusWidget();
                QTest::keyClick(focus ? focus : reminder, Qt::Key_Return);
                if (shownReminder && shownReminder->isVisible())
                    shownReminder->close(); // the key pressed nothing
                return;
            }
            QPushButton *b = button == "PBdonner" ? reminder->PBdonner
                : button == "PBrapplerpustard"    ? reminder->PBrapplerpustard
                                                  : reminder->PBoublierdon;
            b->click();
        };
        f.start();
        QCOMPARE(f.fake->modalWindows.contains("Wincitation"), shown);
        QVERIFY(!managerOpenWhileShown);
        QCOMPARE(Globales::Glo_LancementsAvantIncitation, after);
        QCOMPARE(f.fake->openedUrls.size(), urls);
        QCOMPARE(f.fake->messages.size(), messages);
        QCOMPARE(Wincitation::existing(), nullptr);
    }

    // With no preferences file the first start shows nothing, the second shows the
    // reminder; closing a project counts as a start.
    void countdownAcrossStartsAndClosedProjects()
    {
        QFile::remove(ShellFixture::preferencesFile());
        ShellFixture f;
        f.start();
        QVERIFY(f.fake->modalWindows.isEmpty());
        QCOMPARE(Globales::Glo_LancementsAvantIncitation, 0);
        f.app->closeProject();
        QCOMPARE(f.fake->modalWindows, QStringList{"Wincitation"});
        QVERIFY(Wpalettes::existing() && Wpalettes::existing()->isVisible());
    }
};

QUILLET_TEST(TestStartup)
#include "tst_startup.moc"
