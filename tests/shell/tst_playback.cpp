/*
 * Drives App on the fake movie backend and checks opening a film, which player is active, the time
 * and subtitle displays, subtitle navigation, seeking, and Play and Stop. init builds a new
 * PlaybackFixture before each test function and data row, and cleanup destroys it. Most tests are
 * data-driven: rows carry numbers or std::function steps run against App. Results are read back
 * from the palette singletons, the two fake players and the fake system's beep and message counts.
 */
#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wcontroles.h"
#include "palettes/Winformations.h"
#include "palettes/Wposition.h"
#include "palettes/Wsoustitrecourant.h"
#include "shell/Pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <functional>
#include <memory>

using L = Localizables;

// Opening a video, the active player, the displays, the navigation and the players' Play
// and Stop reports, on the fake movie backend.
class TestPlayback : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

private slots:
    // QTest calls this before every test function and every data row, so each case starts on a
    // freshly started program.
    void init() { f = std::make_unique<PlaybackFixture>(); }
    // Destroying the fixture closes all windows and clears the backend instance before the next
    // case builds a new one.
    void cleanup() { f.reset(); }

    void openFilmSetsDurationAndTimelineRange_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("timeScale");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("maximum");
        // 54000 units at 600 a second is 90 s, shown as 00:01:30,000, and the slider's maximum is
        // that length in milliseconds, 90000.
        QTest::newRow("90 s at 600 per second") << qint64(54000) << 600 << "00:01:30,000" << 90000;
        QTest::newRow("90 minutes") << qint64(5400000) << 1000 << "01:30:00,000" << 5400000;
        // 2/3 s: whole milliseconds are rounded, not truncated.
        QTest::newRow("two thirds of a second") << qint64(2) << 3 << "00:00:00,667" << 667;
        // 1001/30000 s is 33.37 ms, which rounds to 33.
        QTest::newRow("one frame at 29.97") << qint64(1001) << 30000 << "00:00:00,033" << 33;
    }
    void openFilmSetsDurationAndTimelineRange()
    {
        QFETCH(qint64, duration);
        QFETCH(int, timeScale);
        QFETCH(QString, tag);
        QFETCH(int, maximum);
        // The movie is registered with the backend before opening, at 320 by 240, with the row's
        // time scale.
        f->movies.addMovie(PlaybackFixture::moviePath(), duration, 320, 240, timeScale);
        f->app()->openFilm(PlaybackFixture::moviePath());

        QVERIFY(f->app()->FilmDuration.has_value());
        QCOMPARE(f->app()->FilmDuration->tag(), tag);
        QCOMPARE(Wposition::instance()->Slider->maximum(), maximum);
        QCOMPARE(Winformations::instance()->EFlongFilm->text(), tag);
        QCOMPARE(Winformations::instance()->EFpisteFilm->text(), PlaybackFixture::moviePath());
        // A movie that opens properly raises no message to the user.
        QVERIFY(f->system()->messages.isEmpty());
    }

    // The net state after opening: grouped player shown, each player with a movie object
    // of its own, the movie's palettes and buttons available.
    void openFilmSwitchesToTheGroupedPlayer()
    {
        f->openMovie();
        Wpalettes *manager = Wpalettes::instance();
        Wcontroles *transport = Wcontroles::instance();
        QVERIFY(Wregrouper::instance()->isVisible());
        QVERIFY(!Wfilm::instance()->isVisible());
        QVERIFY(!Wcompteur::instance()->isVisible());
        QVERIFY(!Wsoustitrecourant::instance()->isVisible());
        // Both players are given a movie, and they must be different objects, so the backend
        // counts two opens.
        QVERIFY(f->grouped()->movie());
        QVERIFY(f->film()->movie());
        QVERIFY(f->grouped()->movie() != f->film()->movie());
        QCOMPARE(f->movies.openCount(), 2);
        QVERIFY(manager->CBregrouper->isEnabled() && manager->CBregrouper->isChecked());
        QVERIFY(manager->CBposition->isEnabled());
        QVERIFY(manager->CBcontroles->isEnabled());
        // The palettes of the separate arrangement stay checked but cannot be toggled while the
        // grouped player is shown.
        for (QCheckBox *box : {manager->CBfilm, manager->CBcompteur, manager->CBsousTitreCourant})
            QVERIFY(!box->isEnabled() && box->isChecked());
        QVERIFY(!Wboutons::instance()->PBopenFilm->isEnabled());
        QVERIFY(Wboutons::instance()->PBcloseProject->isEnabled());
        QVERIFY(f->shell.item("MenRegrouper")->isChecked());
        for (QPushButton *b : {transport->BBplaypause, transport->BBplustroissec,
                               transport->BBmoinstroissec, transport->BBend, transport->BBbeginning})
            QVERIFY(b->isEnabled());
        // No subtitles are loaded here, so the subtitle navigation buttons stay disabled.
        for (QPushButton *b : {transport->BBstsuiv, transport->BBstprec, transport->BBfirstSt,
                               transport->BBlastSt})
            QVERIFY(!b->isEnabled());
    }

    void openFilmRefusesWhatIsNotAMovie_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("messages");
        // An empty path, as a cancelled dialog leaves it, is dropped without a message.
        QTest::newRow("cancelled dialog") << QString() << 0;
        QTest::newRow("refused by the player") << "/films/refused.mov" << 1;
        QTest::newRow("unknown file") << "/films/notes.txt" << 1;
        // A file the backend knows but with zero duration is refused like one that is not a movie.
        QTest::newRow("no duration") << "/films/picture.mov" << 1;
    }
    void openFilmRefusesWhatIsNotAMovie()
    {
        QFETCH(QString, path);
        QFETCH(int, messages);
        // One path is refused by the backend and another has zero length; /films/notes.txt is not
        // registered at all.
        f->movies.refuse(QStringLiteral("/films/refused.mov"), QStringLiteral("no video"));
        f->movies.addMovie(QStringLiteral("/films/picture.mov"), 0);
        f->app()->openFilm(path);

        QCOMPARE(f->system()->messages.size(), messages);
        if (messages)
            QCOMPARE(f->system()->messages.first(), L::Loc_DocumentPasOuvert());
        QVERIFY(!f->app()->FilmDuration.has_value());
        // On every refusal the slider keeps its range of 100, and the info palette shows the
        // "none" text instead of a path.
        QCOMPARE(Wposition::instance()->Slider->maximum(), 100);
        QCOMPARE(Winformations::instance()->EFpisteFilm->text(), L::Loc_Aucune());
        QVERIFY(!Wpalettes::instance()->CBregrouper->isEnabled());
        QVERIFY(!Wpalettes::instance()->CBregrouper->isChecked());
        QVERIFY(Wboutons::instance()->PBopenFilm->isEnabled());
        QVERIFY(!Wcontroles::instance()->BBplaypause->isEnabled());
        QVERIFY(!Wregrouper::instance()->MP->movie());
    }

    // Opening a movie with a row selected goes to that subtitle in the grouped player,
    // stopped.
    void openFilmGoesToTheSelectedSubtitle()
    {
        f->loadThreeSubtitles();
        // Row 1 is "Two", from 20 to 22 s, so opening puts the grouped player at its middle, 21 s,
        // and the editor shows its text.
        Wtableau::instance()->LBst->setListIndex(1);
        f->openMovie();
        QCOMPARE(f->app()->getPosition(), FTime(0, 0, 21, 0));
        QCOMPARE(f->grouped()->position(), 21.0);
        QVERIFY(!f->grouped()->isPlaying());
        QCOMPARE(Wmodification::instance()->MFvaleur->Texte(), QStringLiteral("Two"));
    }

    void activePlayerIsTheVisibleOne_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("grouped player shown") << true;
        QTest::newRow("separate players") << false;
    }
    void activePlayerIsTheVisibleOne()
    {
        QFETCH(bool, grouped);
        f->openMovie();
        // Checking or unchecking the group box chooses which player is visible and so which one
        // App drives.
        Wpalettes::instance()->CBregrouper->setChecked(grouped);
        FakeMoviePlayer *active = grouped ? f->grouped() : f->film();
        FakeMoviePlayer *other = grouped ? f->film() : f->grouped();
        // The hidden player is moved to 50 s, so any command that reached it by mistake would
        // show.
        other->setPosition(50.0);

        f->app()->setPosition(FTime(0, 0, 12, 345));
        QCOMPARE(active->position(), 12.345);
        QCOMPARE(other->position(), 50.0);
        // A position set on the player is read back by App as whole milliseconds: 7.25 s gives
        // 00:00:07,250.
        active->setPosition(7.25);
        QCOMPARE(f->app()->getPosition(), FTime(0, 0, 7, 250));
        f->app()->playFilm();
        QVERIFY(active->isPlaying());
        QVERIFY(!other->isPlaying());
        QVERIFY(f->app()->isPlaying());
        f->app()->stopFilm();
        QVERIFY(!active->isPlaying());
        QVERIFY(!f->app()->isPlaying());
    }

    // A position with digits below the millisecond comes back rounded to the millisecond.
    void positionIsHeldInWholeMilliseconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("tag");
        // 1.2344 s gives 1234 ms and 1.2346 s gives 1235 ms, while 59.9996 s rounds up to 60000 ms
        // and carries into the minutes.
        QTest::newRow("down") << 1.2344 << "00:00:01,234";
        QTest::newRow("up") << 1.2346 << "00:00:01,235";
        QTest::newRow("up to the next second") << 59.9996 << "00:01:00,000";
    }
    void positionIsHeldInWholeMilliseconds()
    {
        QFETCH(double, seconds);
        QFETCH(QString, tag);
        // The movie is 120 s long, so every row's position lies inside it.
        f->openMovie(120000);
        f->grouped()->setPosition(seconds);
        QCOMPARE(f->app()->getPosition().tag(), tag);
    }

    // Both arrangements' displays are written, shown or not.
    void displaysReachBothArrangements()
    {
        // No movie is open; the texts still reach the labels of both the separate palettes and the
        // hidden grouped player.
        f->app()->afficherSousTitre(QStringLiteral("Hello"));
        f->app()->changeTime(FTime(1, 2, 3, 4));
        QCOMPARE(Wsoustitrecourant::instance()->STst->text(), QStringLiteral("Hello"));
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Hello"));
        QCOMPARE(Wcompteur::instance()->STtime->text(), QStringLiteral("01:02:03,004"));
        QCOMPARE(Wregrouper::instance()->STtime->text(), QStringLiteral("01:02:03,004"));
        QVERIFY(!Wregrouper::instance()->isVisible());
        f->app()->effacerSousTitre();
        QVERIFY(Wsoustitrecourant::instance()->STst->text().isEmpty());
        QVERIFY(Wregrouper::instance()->STst->text().isEmpty());
    }

    void navigation_data()
    {
        using Step = std::function<void(App *)>;
        QTest::addColumn<int>("subtitles");
        QTest::addColumn<Step>("before");
        QTest::addColumn<Step>("move");
        QTest::addColumn<int>("row");      // selected afterwards
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("beeps");
        // Each step is a call on App; toLast and last, and toFirst and first, make the same calls.
        const Step none = [](App *) {};
        const Step toLast = [](App *a) { a->goToLastSt(); };
        const Step toFirst = [](App *a) { a->goToFirstSt(); };
        const Step next = [](App *a) { a->goToNextSt(); };
        const Step prec = [](App *a) { a->goToPrecSt(); };
        const Step first = [](App *a) { a->goToFirstSt(); };
        const Step last = [](App *a) { a->goToLastSt(); };
        // Loading leaves NextST at 0, so Next selects row 0 and seeks to its middle, 3 s; Previous
        // with PrevST at -1 beeps and selects nothing.
        QTest::newRow("next after opening") << 3 << none << next << 0 << 3.0 << 0;
        QTest::newRow("previous after opening") << 3 << none << prec << -1 << 0.0 << 1;
        QTest::newRow("next from the first") << 3 << toFirst << next << 1 << 21.0 << 0;
        QTest::newRow("previous from the last") << 3 << toLast << prec << 1 << 21.0 << 0;
        // Moving past either end beeps and leaves the selection and the position on the end row:
        // 41 s for the last, 3 s for the first.
        QTest::newRow("next from the last") << 3 << toLast << next << 2 << 41.0 << 1;
        QTest::newRow("previous from the first") << 3 << toFirst << prec << 0 << 3.0 << 1;
        QTest::newRow("first") << 3 << none << first << 0 << 3.0 << 0;
        QTest::newRow("last") << 3 << none << last << 2 << 41.0 << 0;
        // Rows recorded before the table shrank are past its end.
        const Step stale = [](App *) {
            // Indexes 3 and 5 lie beyond the three rows, so either move beeps, selects no row and
            // leaves the player at 0 s.
            Wtableau::instance()->NextST = 3;
            Wtableau::instance()->PrevST = 5;
        };
        QTest::newRow("next past the rows") << 3 << stale << next << -1 << 0.0 << 1;
        QTest::newRow("previous past the rows") << 3 << stale << prec << -1 << 0.0 << 1;
        // On an empty table each of the four moves beeps once and selects no row.
        for (const auto &[name, step] : {std::pair{"next", next}, std::pair{"previous", prec},
                                         std::pair{"first", first}, std::pair{"last", last}})
            QTest::newRow(qPrintable(QStringLiteral("empty table, %1").arg(QLatin1String(name))))
                << 0 << none << step << -1 << 0.0 << 1;
    }
    void navigation()
    {
        using Step = std::function<void(App *)>;
        QFETCH(int, subtitles);
        QFETCH(Step, before);
        QFETCH(Step, move);
        QFETCH(int, row);
        QFETCH(double, position);
        QFETCH(int, beeps);
        f->openMovie();
        // An empty list leaves NextST at -1, unlike the three-row table.
        if (subtitles == 0)
            f->loadSubtitles({});
        else
            f->loadThreeSubtitles();
        before(f->app());
        // Only beeps from the move itself are counted, not any raised while opening or by the
        // before step.
        const int beepsBefore = f->system()->beeps;
        move(f->app());
        QCOMPARE(f->system()->beeps - beepsBefore, beeps);
        QCOMPARE(PlaybackFixture::selectedRow(), row);
        QCOMPARE(f->grouped()->position(), position);
    }

    void seeks_data()
    {
        using Step = std::function<void(App *)>;
        QTest::addColumn<double>("from");
        QTest::addColumn<Step>("move");
        QTest::addColumn<double>("to");
        // The seeks start mid-movie: 5.5 s minus 3 gives 2.5 s and plus 3 gives 8.5 s.
        QTest::newRow("back 3 s") << 5.5 << Step([](App *a) { a->moinsTroisSec(); }) << 2.5;
        QTest::newRow("forward 3 s") << 5.5 << Step([](App *a) { a->plusTroisSec(); }) << 8.5;
        // The fraction of a millisecond in 1.001 s is kept through a three-second step, giving
        // 4.001 s.
        QTest::newRow("forward by a millisecond's fraction") << 1.001 << Step([](App *a) { a->plusTroisSec(); }) << 4.001;
        QTest::newRow("beginning") << 33.3 << Step([](App *a) { a->goToBeginning(); }) << 0.0;
        // The end is the movie's length, 60000 ms, opened just below, so the player lands at 60 s.
        QTest::newRow("end") << 33.3 << Step([](App *a) { a->goToEnd(); }) << 60.0;
    }
    void seeks()
    {
        using Step = std::function<void(App *)>;
        QFETCH(double, from);
        QFETCH(Step, move);
        QFETCH(double, to);
        f->openMovie(60000);
        f->grouped()->setPosition(from);
        move(f->app());
        QCOMPARE(f->grouped()->position(), to);
        // None of these seeks may beep, as every target lies within the movie.
        QCOMPARE(f->system()->beeps, 0);
    }

    void goToEndWithoutAMovieBeeps()
    {
        // With no movie open there is no end to go to, and App beeps once.
        f->app()->goToEnd();
        QCOMPARE(f->system()->beeps, 1);
    }

    // Play empties and locks the editor's fields when it follows the video; Stop frees them
    // either way. Both turn the transport button and the menu item.
    void followVideoOnPlayAndStop_data()
    {
        QTest::addColumn<bool>("follow");
        QTest::newRow("following the video") << true;
        QTest::newRow("not following") << false;
    }
    void followVideoOnPlayAndStop()
    {
        QFETCH(bool, follow);
        f->openMovie();
        Wmodification *editor = Wmodification::instance();
        // The follow box decides whether Play clears and locks the editor's three fields.
        editor->CBsuivre->setChecked(follow);
        for (MorphingField *field : {editor->MFvaleur, editor->MFdebut, editor->MFfin}) {
            // The fields are filled and made editable first, so any clearing or locking done by
            // Play shows.
            field->setTexte(QStringLiteral("kept"));
            field->setReadOnly(false);
        }
        // The flag is set beforehand so the test can see Play reset it.
        editor->wasPlayingG = true;

        f->app()->playFilm();
        QVERIFY(f->app()->isPlaying());
        QVERIFY(!editor->wasPlayingG);
        for (MorphingField *field : {editor->MFvaleur, editor->MFdebut, editor->MFfin}) {
            QCOMPARE(field->Texte(), follow ? QString() : QStringLiteral("kept"));
            QCOMPARE(field->isReadOnly(), follow);
        }
        // The transport button's icon is compared as a rendered 32x32 image with the pause
        // picture.
        QVERIFY(PlaybackFixture::shows(Wcontroles::instance()->BBplaypause->icon(), Pictures::PtBoutonPause()));
        QCOMPARE(f->shell.item("MenPlayPause")->text(), L::Loc_Pause());

        // The fields are locked before Stop, so that Stop unlocking them is visible whether or not
        // the video was followed.
        for (MorphingField *field : {editor->MFvaleur, editor->MFdebut, editor->MFfin})
            field->setReadOnly(true);
        f->app()->stopFilm();
        QVERIFY(!f->app()->isPlaying());
        for (MorphingField *field : {editor->MFvaleur, editor->MFdebut, editor->MFfin})
            QVERIFY(!field->isReadOnly());
        QVERIFY(PlaybackFixture::shows(Wcontroles::instance()->BBplaypause->icon(), Pictures::PtBoutonPlay()));
        QCOMPARE(f->shell.item("MenPlayPause")->text(), L::Loc_Play());
    }
};

QUILLET_TEST(TestPlayback)
#include "tst_playback.moc"
