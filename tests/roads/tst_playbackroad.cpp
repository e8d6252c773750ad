#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wcontroles.h"
#include "palettes/Winformations.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/Movie.h"
#include "settings/Wencodage.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using L = Localizables;

// Road 1: a movie and its subtitles are opened, played and stopped, and the navigation
// buttons go from subtitle to subtitle; the table, the time meter, the current subtitle and
// the grouped player follow.
class TestPlaybackRoad : public QObject
{
    Q_OBJECT

    // What the windows show of the current place: {selected row, editor number, grouped
    // player's subtitle, current-subtitle palette, time meter, grouped player's time}.
    static QStringList shown()
    {
        return {QString::number(Wtableau::instance()->LBst->ListIndex()),
                Wmodification::instance()->STnumero->text(), Wregrouper::instance()->STst->text(),
                Wsoustitrecourant::instance()->STst->text(), Wcompteur::instance()->STtime->text(),
                Wregrouper::instance()->STtime->text()};
    }

private slots:
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    void openPlayStopNavigate_data()
    {
        QTest::addColumn<QString>("movie");
        QTest::newRow("avi") << "testpattern.avi";
        QTest::newRow("mov") << "testpattern.mov";
    }

    void openPlayStopNavigate()
    {
        QFETCH(QString, movie);
        RoadsProgram program;
        Wpalettes *manager = Wpalettes::existing();
        QVERIFY(manager && manager->isVisible());
        QVERIFY(Wboutons::instance()->isVisible());

        program.openMovie(TestEnv::dataPath(movie));
        QVERIFY2(program.system.messages.isEmpty(), qPrintable(program.system.messages.join('|')));
        QVERIFY(manager->CBregrouper->isChecked());
        QVERIFY(QTest::qWaitForWindowExposed(Wregrouper::instance()));
        QCOMPARE(Winformations::instance()->EFlongFilm->text(), QString("00:00:04,000"));

        bool encodingAsked = false;
        QStringList others;
        program.driver = [&](QWidget *w) {
            auto *dialog = qobject_cast<Wencodage *>(w);
            encodingAsked |= dialog != nullptr;
            if (!dialog)
                others << QString::fromLatin1(w->metaObject()->className());
            if (dialog)
                RoadsProgram::push(dialog->PushButton1);
            else
                w->close();
        };
        program.openSubtitles(TestEnv::dataPath("roads_pattern.srt"));
        // On a loaded machine the question may come after the click has returned.
        QTRY_VERIFY_WITH_TIMEOUT(encodingAsked, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(RoadsProgram::rows().size(), 4, 20000);
        QCOMPARE(others, QStringList());
        QCOMPARE(Winformations::instance()->EFpisteST->text(), TestEnv::dataPath("roads_pattern.srt"));
        RoadsProgram::tick(manager->CBtableau);
        RoadsProgram::tick(manager->CBcontroles);
        QVERIFY(Wtableau::instance()->isVisible());
        QVERIFY(Wcontroles::instance()->isVisible());
        // The time meter and current-subtitle palettes stand aside while the player is
        // grouped; their texts follow all the same.
        QVERIFY(!manager->CBsousTitreCourant->isEnabled());
        QVERIFY(!manager->CBcompteur->isEnabled());

        Wcontroles *transport = Wcontroles::instance();
        RoadsProgram::push(transport->BBplaypause);
        QVERIFY(program.app->isPlaying());
        QCOMPARE(program.app->menuItem("MenPlayPause")->text(), L::Loc_Pause());
        // The follower moves through One to Two while the movie plays.
        QTRY_COMPARE_WITH_TIMEOUT(Wregrouper::instance()->STst->text(), QString("Two"), 10000);
        QStringList now = shown();
        QCOMPARE(now.mid(0, 4), QStringList({"1", "2", "Two", "Two"})); // the editor follows too
        QCOMPARE(now[4], now[5]);
        const double meter = FTime(now[4]).toutEnSecondes();
        QVERIFY2(meter >= 1.3 && meter <= 2.1, qPrintable(now[4]));

        RoadsProgram::push(transport->BBplaypause);
        QVERIFY(!program.app->isPlaying());
        QVERIFY(!Wregrouper::instance()->MP->isPlaying());
        QCOMPARE(program.app->menuItem("MenPlayPause")->text(), L::Loc_Play());

        // Each move lands in the middle of its subtitle, which every display then shows.
        struct Step {
            QPushButton *button;
            QStringList expected;
        };
        const QList<Step> steps{
            {transport->BBfirstSt, {"0", "1", "One", "One", "00:00:00,700", "00:00:00,700"}},
            {transport->BBstsuiv, {"1", "2", "Two", "Two", "00:00:01,700", "00:00:01,700"}},
            {transport->BBstsuiv, {"2", "3", "Three,\nin two lines", "Three,\nin two lines", "00:00:02,700", "00:00:02,700"}},
            {transport->BBstprec, {"1", "2", "Two", "Two", "00:00:01,700", "00:00:01,700"}},
            {transport->BBlastSt, {"3", "4", "Four", "Four", "00:00:03,600", "00:00:03,600"}},
        };
        for (const Step &step : steps) {
            RoadsProgram::push(step.button);
            QCOMPARE(shown(), step.expected);
            QCOMPARE(program.app->getPosition().tag(), step.expected[4]);
        }
        QCOMPARE(Wmodification::instance()->MFvaleur->toPlainText(), QString("Four"));
        // Past the last subtitle there is nothing to go to.
        const int beeps = program.system.beeps;
        RoadsProgram::push(transport->BBstsuiv);
        QCOMPARE(program.system.beeps, beeps + 1);
        QCOMPARE(shown()[0], QString("3"));
        QVERIFY(!program.app->isPlaying());
        QCOMPARE(program.system.messages, QStringList());
    }
};

QUILLET_TEST(TestPlaybackRoad)
#include "tst_playbackroad.moc"
