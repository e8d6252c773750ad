#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wposition.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QStringList timelineFields()
{
    Wposition *w = Wposition::instance();
    return {w->EFheures->text(), w->EFminutes->text(), w->EFsecondes->text(), w->EFmillisecondes->text()};
}

} // namespace

// Playback where it meets its edges: navigation where the movie cannot go, a movie without
// a subtitle file, the program at rest, and the time the displays show.
class TestPlaybackEdges : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    // Next and Previous walk the rows one by one, Next beeping on the last and Previous on
    // the first, whether or not the movie reaches the subtitles.
    void nextAndPreviousWalkTheRows_data()
    {
        QTest::addColumn<qint64>("movie"); // milliseconds; 0: none
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("rows"); // selected after each move
        QTest::addColumn<int>("beeps");
        QTest::newRow("no movie") << qint64(0) << "NNNNNPPPP" << "012332100" << 2;
        QTest::newRow("subtitles past the end of a 4 s movie") << qint64(4000) << "NNNNNPPPP" << "012332100" << 2;
        QTest::newRow("a movie that holds them all") << qint64(60000) << "NNNNNPPPP" << "012332100" << 2;
        QTest::newRow("from the last, past the end") << qint64(4000) << "LPPN" << "3212" << 0;
    }
    void nextAndPreviousWalkTheRows()
    {
        QFETCH(qint64, movie);
        QFETCH(QString, moves);
        QFETCH(QString, rows);
        QFETCH(int, beeps);
        if (movie > 0)
            f->openMovie(movie);
        f->loadSubtitles({{"A", "00:00:01,000", "00:00:02,000"},
                          {"B", "00:00:03,000", "00:00:04,000"},
                          {"C", "00:00:05,000", "00:00:06,000"},
                          {"D", "00:00:07,000", "00:00:08,000"}});
        Wmodification *editor = Wmodification::instance();
        QString walked;
        for (QChar move : moves) {
            if (move == 'N')
                f->app()->goToNextSt();
            else if (move == 'P')
                f->app()->goToPrecSt();
            else
                f->app()->goToLastSt();
            const int row = PlaybackFixture::selectedRow();
            walked += QString::number(row);
            // The editor shows the row the move went to.
            QCOMPARE(editor->STnumero->text(), QString::number(row + 1));
        }
        QCOMPARE(walked, rows);
        QCOMPARE(f->system()->beeps, beeps);
    }

    // Without a subtitle file the time still shows while the movie plays.
    void timeShownWithoutSubtitles()
    {
        f->openMovie();
        f->app()->playFilm();
        f->grouped()->simulateAdvance(1.234);
        Wtableau::instance()->Ttest1_Action();
        QCOMPARE(Wregrouper::instance()->STtime->text(), QStringLiteral("00:00:01,234"));
        QCOMPARE(Wcompteur::instance()->STtime->text(), QStringLiteral("00:00:01,234"));
    }

    // A list begun with Create subtitles is followed once it has rows.
    void createdListIsFollowed()
    {
        f->openMovie();
        Wboutons::instance()->PBcreerSrt_Action();
        f->app()->playFilm();
        f->grouped()->simulateAdvance(2.0);
        Wtableau::instance()->Ttest1_Action();
        QCOMPARE(Wregrouper::instance()->STtime->text(), QStringLiteral("00:00:02,000"));
        QVERIFY(Wregrouper::instance()->STst->text().isEmpty());
        f->app()->stopFilm();

        f->app()->parseSRT(QStringLiteral("1\n00:00:01,000 --> 00:00:03,000\nHello\n\n"), false);
        f->app()->playFilm();
        f->grouped()->simulateAdvance(0.5);
        Wtableau::instance()->Ttest1_Action();
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Hello"));
        QCOMPARE(PlaybackFixture::selectedRow(), 0);
    }

    // The follower and the timeline run once for each new picture while the movie plays,
    // and no timer wakes the program between pictures or at rest.
    void eachPictureRunsTheFollowerAndNothingTicks()
    {
        auto fastTimers = [] {
            int active = 0;
            for (QWidget *window : QApplication::topLevelWidgets())
                for (const QTimer *timer : window->findChildren<QTimer *>())
                    active += timer->isActive() && timer->interval() < 20;
            return active;
        };
        f->openMovie();
        Wboutons::instance()->PBcreerSrt_Action();
        f->app()->parseSRT(QStringLiteral("1\n00:00:01,000 --> 00:00:03,000\nHello\n\n"), false);
        QCOMPARE(fastTimers(), 0);
        f->app()->playFilm();
        QCOMPARE(fastTimers(), 0);
        for (int frame = 0; frame < 3; ++frame)
            f->grouped()->simulateAdvance(0.5);
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Hello"));
        QCOMPARE(Wregrouper::instance()->STtime->text(), QStringLiteral("00:00:01,500"));
        QCOMPARE(timelineFields(), (QStringList{"0", "0", "1", "500"}));
        QCOMPARE(PlaybackFixture::selectedRow(), 0);
        for (int frame = 0; frame < 4; ++frame)
            f->grouped()->simulateAdvance(0.5);
        QVERIFY(Wregrouper::instance()->STst->text().isEmpty());
        f->app()->stopFilm();
        QCOMPARE(fastTimers(), 0);
        // A picture reported at rest runs nothing: the shown time stays where it stopped.
        const QString stoppedAt = Wregrouper::instance()->STtime->text();
        f->app()->parseSRT(QStringLiteral("1\n00:00:00,000 --> 00:00:09,000\nLater\n\n"), false);
        emit f->grouped()->frameShown();
        QCOMPARE(Wregrouper::instance()->STtime->text(), stoppedAt);
        QVERIFY(Wregrouper::instance()->STst->text().isEmpty());
    }

    // However the position moves while nothing ticks, the timeline and the time display show
    // it at once.
    void positionShownAtOnceAtRest_data()
    {
        using Move = std::function<void(PlaybackFixture *)>;
        QTest::addColumn<Move>("move");
        QTest::newRow("seek of the program") << Move([](PlaybackFixture *f) { f->app()->setPosition(FTime(12.345)); });
        QTest::newRow("controller bar") << Move([](PlaybackFixture *f) { f->grouped()->setPosition(12.345); });
        QTest::newRow("stopped after playing") << Move([](PlaybackFixture *f) {
            f->app()->playFilm();
            f->grouped()->simulateAdvance(12.345); // no tick since
            f->app()->stopFilm();
        });
        QTest::newRow("stopped by the controller bar") << Move([](PlaybackFixture *f) {
            f->app()->playFilm();
            f->grouped()->simulateAdvance(12.345);
            f->grouped()->simulateControllerToggle();
        });
    }
    void positionShownAtOnceAtRest()
    {
        using Move = std::function<void(PlaybackFixture *)>;
        QFETCH(Move, move);
        f->openMovie();
        move(f.get());
        QVERIFY(!f->app()->isPlaying());
        QCOMPARE(Wposition::instance()->Slider->value(), 12345);
        QCOMPARE(timelineFields(), (QStringList{"0", "0", "12", "345"}));
        QCOMPARE(Wregrouper::instance()->STtime->text(), QStringLiteral("00:00:12,345"));
        QCOMPARE(Wcompteur::instance()->STtime->text(), QStringLiteral("00:00:12,345"));
    }

    // "Ici" takes the time the display shows, also when the movie had moved on since the
    // display's last tick.
    void iciTakesTheTimeShown_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("start") << true;
        QTest::newRow("end") << false;
    }
    void iciTakesTheTimeShown()
    {
        QFETCH(bool, start);
        f->openMovie();
        f->loadThreeSubtitles();
        f->app()->goToFirstSt();
        f->app()->playFilm();
        f->grouped()->simulateAdvance(0.96);
        Wtableau::instance()->Ttest1_Action();
        f->grouped()->simulateAdvance(0.04);
        Wmodification *editor = Wmodification::instance();
        (start ? editor->BBfixerDebut : editor->BBfixerFin)->click();
        QVERIFY(!f->app()->isPlaying());
        const QString shown = Wregrouper::instance()->STtime->text();
        QCOMPARE((start ? editor->MFdebut : editor->MFfin)->Texte(), shown);
        QCOMPARE(shown, QStringLiteral("00:00:04,000"));
    }

    // Played from the start, picture after picture, each subtitle is shown and its row selected
    // while the position is in it, whatever the first start and whenever the player reports its
    // first picture: before the first start or already past it, as a player often does with a
    // file that starts at 0. The same after going back to the beginning while it plays.
    void followedFromTheFirstPicture_data()
    {
        QTest::addColumn<QString>("firstStart");
        QTest::addColumn<double>("firstPicture"); // seconds after the start of playback
        QTest::addColumn<bool>("backToTheBeginning");
        const QList<std::pair<const char *, double>> cases{
            {"00:00:00,000", 0.04}, {"00:00:00,000", 0.125}, {"00:00:00,020", 0.125},
            {"00:00:00,500", 0.04}, {"00:00:00,500", 0.54}};
        for (const auto &[start, picture] : cases) {
            for (bool back : {false, true})
                QTest::addRow("first start %s, first picture at %.3f s%s", start, picture,
                              back ? ", go to beginning" : "")
                    << QString::fromLatin1(start) << picture << back;
        }
    }
    void followedFromTheFirstPicture()
    {
        QFETCH(QString, firstStart);
        QFETCH(double, firstPicture);
        QFETCH(bool, backToTheBeginning);
        f->openMovie();
        Wboutons::instance()->PBcreerSrt_Action();
        f->app()->parseSRT(QStringLiteral("1\n%1 --> 00:00:01,010\nOne\n\n"
                                          "2\n00:00:01,500 --> 00:00:02,510\nTwo\n\n"
                                          "3\n00:00:03,000 --> 00:00:04,010\nThree\n\n")
                               .arg(firstStart),
                           false);
        // The times as the table holds them.
        const ModeleTableau *rows = Wtableau::instance()->LBst->modele();
        QCOMPARE(rows->ListCount(), 3);
        QList<double> starts, ends;
        for (int32_t r = 0; r < 3; ++r) {
            starts << rows->debutEnSecondes(r);
            ends << rows->finEnSecondes(r);
        }
        const QStringList texts{"One", "Two", "Three"};
        f->app()->playFilm();
        if (backToTheBeginning) {
            for (int frame = 0; frame < 60; ++frame)
                f->grouped()->simulateAdvance(0.04);
            f->app()->goToBeginning();
        }
        QSet<int> seen;
        for (int frame = 0; frame < 110; ++frame) {
            f->grouped()->simulateAdvance(frame == 0 ? firstPicture : 0.04); // then 25 a second
            const double p = f->app()->getPosition().toutEnSecondes();
            int under = -1;
            for (int i = 0; i < texts.size(); ++i)
                if (starts[i] <= p && p <= ends[i])
                    under = i;
            const QString at = QStringLiteral("at %1 s").arg(p);
            QVERIFY2(Wregrouper::instance()->STst->text() == (under < 0 ? QString() : texts[under]), qPrintable(at));
            if (under >= 0) {
                QVERIFY2(PlaybackFixture::selectedRow() == under, qPrintable(at));
                seen.insert(under);
            }
        }
        QCOMPARE(seen.size(), texts.size());
    }
};

QUILLET_TEST(TestPlaybackEdges)
#include "tst_playbackedges.moc"
