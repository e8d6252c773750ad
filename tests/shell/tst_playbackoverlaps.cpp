#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wposition.h"
#include "palettes/Wsoustitrecourant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A subtitle in milliseconds.
struct Times {
    int start, end;
};

// A long subtitle, B, holds three others: A starts before it, C and D within it.
const std::vector<Times> kHeld{{2000, 2900}, {2100, 4800}, {2800, 2810}, {3800, 3840}, {8000, 8900}};
// A long subtitle, A, holds B; C comes after both.
const std::vector<Times> kInside{{1000, 10000}, {2000, 8000}, {12000, 13000}};

QString text(int row) { return row < 0 ? QString() : QString(QChar(u'A' + row % 26)) + QString::number(row / 26 + 1); }

QByteArray subRip(const std::vector<Times> &rows)
{
    QByteArray srt;
    for (size_t i = 0; i < rows.size(); ++i)
        srt += QByteArray::number(qulonglong(i + 1)) + '\n' + FTime(rows[i].start / 1000.0).tag().toLatin1() + " --> "
               + FTime(rows[i].end / 1000.0).tag().toLatin1() + '\n' + text(int(i)).toUtf8() + "\n\n";
    return srt;
}

// The row that playing on to p watches there, from the rows as the table holds them: the
// first row whose end is at or after p; the row count when every row has ended.
int watched(double p)
{
    const ModeleTableau *m = Wtableau::instance()->LBst->modele();
    int32_t r = 0;
    while (r < m->ListCount() && m->finEnSecondes(r) < p)
        ++r;
    return r;
}

// What row `row` shows at p: itself when its times hold p, else nothing (-1).
int showing(int row, double p)
{
    const ModeleTableau *m = Wtableau::instance()->LBst->modele();
    return row < m->ListCount() && m->debutEnSecondes(row) <= p && p <= m->finEnSecondes(row) ? row : -1;
}

// What playing on to p shows there.
int followersRow(double p) { return showing(watched(p), p); }

QString cellText(int row) { return row < 0 ? QString() : Wtableau::instance()->LBst->Cell(row, ModeleTableau::Texte); }

// Tables whose subtitles overlap in every way: starts 40 ms to 1.2 s apart, 40 ms to 3.5 s long.
std::vector<Times> randomOverlaps(QRandomGenerator &random)
{
    std::vector<Times> rows;
    int start = 200 + int(random.bounded(800));
    for (int i = 0; i < 30; ++i) {
        rows.push_back({start, start + 40 + int(random.bounded(3460))});
        start += 40 + int(random.bounded(1160));
    }
    return rows;
}

// What playing on, picture after picture, from the subtitle of `from` shows at each position
// of `positions` (rising): the row the cursor stands on while it has not ended, then the first
// row after it that has not; its text once it has started, else nothing.
QStringList playingOnFrom(const std::vector<Times> &rows, int from, const QList<double> &positions)
{
    QStringList shown;
    int cursor = from;
    for (double p : positions) {
        const int ms = int(std::lround(p * 1000.0));
        while (cursor < int(rows.size()) && rows[size_t(cursor)].end < ms)
            ++cursor;
        shown << (cursor < int(rows.size()) && rows[size_t(cursor)].start <= ms ? text(cursor) : QString());
    }
    return shown;
}

int lastEnd(const std::vector<Times> &rows)
{
    int last = 0;
    for (const Times &r : rows)
        last = std::max(last, r.end);
    return last;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Times>)

// Subtitles that overlap, a long one holding shorter ones. The subtitle the user goes to is the
// one shown; after a jump, or a change of the rows, the subtitle shown is the one playing on to
// the position would show there; while the movie plays on, picture after picture, the cursor
// moves by the follower's steps.
class TestPlaybackOverlaps : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    void open(const std::vector<Times> &rows, qint64 movie = 20000, double rate = 25.0, double firstPicture = 0.0)
    {
        f->openMovie(movie, rate, firstPicture);
        f->shell.openFile(subRip(rows));
        Wmodification::instance()->CBsuivre->setChecked(true);
    }

    // The displays agree on the text under the picture, and the row shown is the one selected.
    static QString shown()
    {
        const QString under = Wregrouper::instance()->STst->text();
        if (Wsoustitrecourant::instance()->STst->text() != under)
            return QStringLiteral("the current subtitle window shows another text");
        if (Wmodification::instance()->MFvaleur->Texte() != under)
            return QStringLiteral("the editor holds \"%1\"").arg(Wmodification::instance()->MFvaleur->Texte());
        if (!under.isEmpty() && cellText(PlaybackFixture::selectedRow()) != under)
            return QStringLiteral("row %1 is selected").arg(PlaybackFixture::selectedRow());
        return under;
    }

    // The next picture of the player shown, some seconds on.
    static void picture(double seconds = 0.04)
    {
        FakeMoviePlayer *player = Wpalettes::instance()->CBregrouper->isChecked() ? PlaybackFixture::grouped()
                                                                                  : PlaybackFixture::film();
        player->simulateAdvance(seconds);
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    // Every road that goes to a subtitle, each asked for in turn: it is under the picture,
    // selected and in the editor, whatever subtitle overlaps it; Next and Previous go on from
    // it through the table's order.
    void goingToASubtitleShowsIt_data()
    {
        using Go = std::function<void(App *)>;
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QList<Go>>("steps");
        QTest::addColumn<QStringList>("asked");
        const auto click = [](int row) {
            return Go([row](App *) {
                Wtableau::instance()->deselectionner();
                Wtableau::instance()->LBst->setListIndex(row); // as the user's click selects it
            });
        };
        const auto result = [](const QString &searched) {
            return Go([searched](App *) {
                Wsearchreplace *search = Wsearchreplace::instance();
                search->EFrechercher->setText(searched);
                search->LBresultat_CellClick(0, 1);
            });
        };
        const Go first = [](App *app) { app->goToFirstSt(); };
        const Go next = [](App *app) { app->goToNextSt(); };
        const Go previous = [](App *app) { app->goToPrecSt(); };
        const Go last = [](App *app) { app->goToLastSt(); };
        for (bool playing : {false, true}) {
            const char *state = playing ? "playing" : "at rest";
            QTest::addRow("clicks on each row, %s", state)
                << playing << QList<Go>{click(0), click(2), click(1), click(3), click(4), click(2)}
                << QStringList{"A1", "C1", "B1", "D1", "E1", "C1"};
            QTest::addRow("first, then next to the last, %s", state)
                << playing << QList<Go>{first, next, next, next, next}
                << QStringList{"A1", "B1", "C1", "D1", "E1"};
            QTest::addRow("last, then previous to the first, %s", state)
                << playing << QList<Go>{last, previous, previous, previous, previous}
                << QStringList{"E1", "D1", "C1", "B1", "A1"};
            QTest::addRow("search results, %s", state)
                << playing << QList<Go>{result("C1"), result("A1"), result("D1")} << QStringList{"C1", "A1", "D1"};
        }
    }
    void goingToASubtitleShowsIt()
    {
        using Go = std::function<void(App *)>;
        QFETCH(bool, playing);
        QFETCH(QList<Go>, steps);
        QFETCH(QStringList, asked);
        open(kHeld);
        if (playing)
            f->app()->playFilm();
        for (qsizetype k = 0; k < steps.size(); ++k) {
            steps[k](f->app());
            QCOMPARE(f->app()->isPlaying(), playing);
            QVERIFY2(shown() == asked[k], qPrintable(QStringLiteral("step %1: %2").arg(k + 1).arg(shown())));
        }
    }

    // While the movie plays, the pictures after the click go on from the subtitle clicked: it
    // stays until it ends, then the cursor moves on to the next row, as playing on does.
    void picturesAfterAClickGoOnFromIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("pictures"); // at 40, 80 and 120 ms after the middle
        QTest::newRow("A, which B overlaps") << 0 << QStringList{"A1", "A1", "A1"};
        QTest::newRow("B, long") << 1 << QStringList{"B1", "B1", "B1"};
        QTest::newRow("C, within A and B") << 2 << QStringList{"", "", ""};
        QTest::newRow("D, within B") << 3 << QStringList{"", "", ""};
    }
    void picturesAfterAClickGoOnFromIt()
    {
        QFETCH(int, row);
        QFETCH(QStringList, pictures);
        open(kHeld);
        f->app()->playFilm();
        Wtableau::instance()->LBst->setListIndex(row);
        QCOMPARE(shown(), text(row));
        for (const QString &want : pictures) {
            picture();
            QCOMPARE(shown(), want);
        }
    }

    // The subtitle gone to stays the one followed: where mpv lands, a few milliseconds before
    // the middle of a 10 ms subtitle, and when the movie starts playing after a click at rest.
    void theSubtitleGoneToIsFollowedOn_data()
    {
        QTest::addColumn<bool>("playingAtTheClick");
        QTest::newRow("clicked while playing") << true;
        QTest::newRow("clicked at rest, then played") << false;
    }
    void theSubtitleGoneToIsFollowedOn()
    {
        QFETCH(bool, playingAtTheClick);
        open(kHeld);
        if (playingAtTheClick)
            f->app()->playFilm();
        Wtableau::instance()->LBst->setListIndex(2); // C, 2.800 to 2.810, within A and B
        QCOMPARE(shown(), QStringLiteral("C1"));
        f->grouped()->simulateLanding(2.8); // the picture that holds the middle, read as its start
        if (!playingAtTheClick)
            f->app()->playFilm();
        picture(0.0); // the picture it landed on
        QCOMPARE(shown(), QStringLiteral("C1"));
        picture();
        QCOMPARE(shown(), QString()); // C has ended: the cursor moves on to D
    }

    // A subtitle gone to and validated at rest with a new start, which moves its row before B's:
    // the subtitle under the picture is its new text, not that of a subtitle that overlaps it,
    // and Next goes on from its new row.
    void aSubtitleGoneToAndValidatedStaysShown()
    {
        open(kHeld);
        Wtableau::instance()->LBst->setListIndex(2); // C, 2.800 to 2.810, within A and B
        Wmodification *editor = Wmodification::instance();
        editor->DureeLiee->setFerme(false);
        editor->MFvaleur->selectAll();
        QTest::keyClicks(editor->MFvaleur, QStringLiteral("C1 typed"));
        editor->MFdebut->selectAll();
        QTest::keyClicks(editor->MFdebut, QStringLiteral("00:00:02,000")); // with A's start: after A
        editor->PBadd->click();
        QCoreApplication::sendPostedEvents(); // the refresh after the rows changed
        QCOMPARE(Wtableau::instance()->LBst->Cell(1, ModeleTableau::Texte), QStringLiteral("C1 typed"));
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("C1 typed"));
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("C1 typed"));
        f->app()->goToNextSt();
        QCOMPARE(shown(), QStringLiteral("B1"));
    }

    // A movie opened while a row is selected goes to that row: it is shown, whatever overlaps it.
    void aMovieOpenedGoesToTheRowSelected()
    {
        f->shell.openFile(subRip(kHeld));
        Wmodification::instance()->CBsuivre->setChecked(true);
        Wtableau::instance()->LBst->setListIndex(2); // C, within A and B at its middle
        f->openMovie(20000);
        QCoreApplication::sendPostedEvents(); // what the event loop does next
        QCOMPARE(f->grouped()->position(), FTime(2.805).toutEnSecondes());
        QCOMPARE(shown(), QStringLiteral("C1"));
    }

    // Reports further apart than pictures after a click while playing (pictures dropped or
    // merged): the subtitle clicked stays while its times hold the position, then the cursor
    // goes on through the rows after it, as one picture at a time goes; never back to a row
    // before it that still runs.
    void latePicturesGoOnFromTheSubtitleGoneTo_data()
    {
        QTest::addColumn<std::vector<Times>>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("every"); // pictures from one report to the next
        for (double rate : {25.0, 60.0}) {
            for (int every : {2, 3, 5}) {
                QTest::addRow("B inside A, %g a second, every %d pictures", rate, every) << kInside << 1 << rate << every;
                QTest::addRow("C inside A and B, %g a second, every %d pictures", rate, every) << kHeld << 2 << rate << every;
                QTest::addRow("D inside B, %g a second, every %d pictures", rate, every) << kHeld << 3 << rate << every;
            }
        }
    }
    void latePicturesGoOnFromTheSubtitleGoneTo()
    {
        QFETCH(std::vector<Times>, rows);
        QFETCH(int, row);
        QFETCH(double, rate);
        QFETCH(int, every);
        open(rows, 20000, rate);
        f->app()->playFilm();
        Wtableau::instance()->LBst->setListIndex(row);
        QCOMPARE(shown(), text(row));
        QList<double> positions;
        QStringList seen;
        while (f->grouped()->position() < lastEnd(rows) / 1000.0 + 0.5) {
            picture(every / rate);
            positions << f->app()->getPosition().toutEnSecondes();
            seen << shown();
        }
        QCOMPARE(seen, playingOnFrom(rows, row, positions));
    }

    // A dropped picture on the way changes nothing: C clicked while playing, then played to
    // 3.525 s, past C and before D, within A and B, shows nothing and leaves the same navigation.
    void aDroppedPictureChangesNothing()
    {
        struct Result {
            QString shown;
            int next, previous;
        };
        const auto playTo = [this](bool dropped) {
            open(kHeld);
            f->app()->playFilm();
            Wtableau::instance()->LBst->setListIndex(2);
            bool skipped = !dropped;
            while (f->grouped()->position() < 3.525 - 1e-9) {
                const double step = !skipped && f->grouped()->position() > 3.1 ? 0.08 : 0.04;
                skipped = skipped || step > 0.04;
                picture(std::min(step, 3.525 - f->grouped()->position()));
            }
            Wtableau *table = Wtableau::instance();
            const Result r{shown(), table->NextST, table->PrevST};
            f.reset();
            f = std::make_unique<PlaybackFixture>();
            return r;
        };
        const Result steady = playTo(false);
        const Result dropped = playTo(true);
        QCOMPARE(steady.shown, QString());
        QCOMPARE(dropped.shown, steady.shown);
        QCOMPARE(dropped.next, steady.next);
        QCOMPARE(dropped.previous, steady.previous);
    }

    // The editor's Go buttons go to its subtitle's start and end: that subtitle is the one shown
    // there and stays in the editor, whatever subtitle overlaps it; playing on goes on from it.
    void theEditorsGoButtonsShowItsSubtitle_data()
    {
        QTest::addColumn<std::vector<Times>>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("playing");
        for (bool playing : {false, true}) {
            const char *state = playing ? "playing" : "at rest";
            QTest::addRow("B inside A, %s", state) << kInside << 1 << playing;
            QTest::addRow("C inside A and B, %s", state) << kHeld << 2 << playing;
            QTest::addRow("D inside B, %s", state) << kHeld << 3 << playing;
        }
    }
    void theEditorsGoButtonsShowItsSubtitle()
    {
        QFETCH(std::vector<Times>, rows);
        QFETCH(int, row);
        QFETCH(bool, playing);
        open(rows);
        if (playing)
            f->app()->playFilm();
        Wtableau::instance()->LBst->setListIndex(row);
        Wmodification *editor = Wmodification::instance();
        const Times &times = rows[size_t(row)];
        for (QPushButton *go : {editor->BBallerDebut, editor->BBallerFin, editor->BBallerDebut}) {
            go->click();
            const double p = f->app()->getPosition().toutEnSecondes();
            QCOMPARE(p, go == editor->BBallerDebut ? FTime((times.start + 8) / 1000.0).toutEnSecondes()
                                                   : FTime(times.end / 1000.0).toutEnSecondes());
            QCOMPARE(shown(), text(row));
            if (playing) {
                picture();
                const double next = f->app()->getPosition().toutEnSecondes();
                QCOMPARE(shown(), playingOnFrom(rows, row, {next}).value(0));
                if (shown().isEmpty()) { // the editor holds it again
                    Wtableau::instance()->deselectionner();
                    Wtableau::instance()->LBst->setListIndex(row);
                }
            }
        }
    }

    // The editor's Go buttons beside starts and ends on pictures and between them, at three
    // picture rates, at rest and playing: the player shows the picture that holds the time
    // gone to and reads that time back, its subtitle under the picture; the first pictures
    // played after it come after that time and go on from its subtitle.
    void goButtonsShowThePictureThatHoldsTheTime_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("first"); // the first picture's time, after the sound's start
        QTest::addColumn<bool>("playing");
        const std::pair<double, double> movies[] = {
            {25.0, 0.0}, {60.0, 0.0}, {30000.0 / 1001.0, 0.0}, {240.0, 0.0}, {25.0, 0.022}, {30000.0 / 1001.0, 0.023}};
        for (const auto &[rate, first] : movies)
            for (bool playing : {false, true})
                QTest::addRow("%.3f pictures a second from %.3f, %s", rate, first, playing ? "playing" : "at rest")
                    << rate << first << playing;
    }
    void goButtonsShowThePictureThatHoldsTheTime()
    {
        QFETCH(double, rate);
        QFETCH(double, first);
        QFETCH(bool, playing);
        // A holds B and C; B's start and A's end stand on pictures at 25 a second, the others between.
        const std::vector<Times> rows{{1000, 6000}, {2000, 4900}, {2810, 2830}, {5050, 5517}, {6500, 7300}};
        open(rows, 20000, rate, first);
        FakeMoviePlayer *player = PlaybackFixture::grouped();
        Wmodification *editor = Wmodification::instance();
        if (playing)
            f->app()->playFilm();
        for (int row = 0; row < int(rows.size()); ++row) {
            for (QPushButton *go : {editor->BBallerDebut, editor->BBallerFin}) {
                Wtableau::instance()->deselectionner();
                Wtableau::instance()->LBst->setListIndex(row);
                const bool start = go == editor->BBallerDebut;
                const double t = FTime((start ? rows[size_t(row)].start + 8 : rows[size_t(row)].end) / 1000.0).toutEnSecondes();
                const QString where = QStringLiteral("%1 of %2 at %3").arg(start ? "start" : "end", text(row)).arg(t);
                go->click();
                const double holder = first + std::floor((t - first) * rate + 1e-6) / rate;
                QVERIFY2(std::abs(player->pictureTime() - holder) < 1e-9, qPrintable(where));
                QCOMPARE(f->app()->getPosition().toutEnSecondes(), t);
                QCOMPARE(Wregrouper::instance()->STtime->text(), FTime(t).tag());
                QCOMPARE(shown(), text(row));
                if (!playing)
                    f->app()->playFilm();
                QList<double> positions;
                for (int picture = 0; picture < 3; ++picture) {
                    player->simulateNextPicture();
                    positions << f->app()->getPosition().toutEnSecondes();
                    // A picture after t, read in whole milliseconds: t again within one.
                    QVERIFY2(player->pictureTime() > t && positions.last() >= t, qPrintable(where));
                    QCOMPARE(shown(), playingOnFrom(rows, row, positions).last());
                }
                if (!playing)
                    f->app()->stopFilm();
            }
        }
    }

    // A subtitle added inside a longer one is the one shown at its end, where Add goes.
    void anAddedSubtitleIsShownAtItsEnd()
    {
        open(kInside);
        f->app()->setPosition(FTime(15.0));
        Wmodification *editor = Wmodification::instance();
        editor->PBnew->click();
        QTest::keyClicks(editor->MFvaleur, QStringLiteral("New"));
        editor->MFdebut->selectAll();
        QTest::keyClicks(editor->MFdebut, QStringLiteral("00:00:04,000"));
        editor->MFfin->selectAll();
        QTest::keyClicks(editor->MFfin, QStringLiteral("00:00:06,000"));
        editor->PBadd->click();
        QCoreApplication::sendPostedEvents(); // the refresh after the rows changed
        QCOMPARE(f->app()->getPosition().toutEnSecondes(), 6.0);
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("New"));
        QCOMPARE(PlaybackFixture::selectedRow(), 2);
    }

    // The row of the subtitle gone to stays selected between subtitles: a click on it goes to
    // it again, paused and playing; a click on it while its subtitle is shown leaves the player.
    void aClickOnTheHighlightedRowGoesToIt_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("paused") << false;
        QTest::newRow("playing") << true;
    }
    void aClickOnTheHighlightedRowGoesToIt()
    {
        QFETCH(bool, playing);
        open(kHeld);
        Wtableau *table = Wtableau::instance();
        table->show();
        if (playing)
            f->app()->playFilm();
        ListeSousTitres *list = table->LBst;
        const auto clickOn = [list](int row) {
            const QModelIndex cell = list->modele()->index(row, ModeleTableau::Texte);
            list->scrollTo(cell);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
        };
        clickOn(3);
        QCOMPARE(shown(), QStringLiteral("D1"));
        // D still shown: the click leaves the player where it is.
        f->grouped()->simulateLanding(3.83);
        clickOn(3);
        QCOMPARE(f->grouped()->position(), 3.83);
        QCOMPARE(shown(), QStringLiteral("D1"));
        if (playing)
            picture(); // D has ended: nothing, the cursor on E
        else
            f->app()->plusTroisSec(); // into the gap between B and E
        QCOMPARE(shown(), QString());
        QCOMPARE(PlaybackFixture::selectedRow(), 3);
        clickOn(3);
        QCOMPARE(f->grouped()->position(), FTime(3.82).toutEnSecondes());
        QCOMPARE(shown(), QStringLiteral("D1"));
        QCOMPARE(f->app()->isPlaying(), playing);
    }

    // A jump into B's times after C has ended, by every road that jumps: B is shown, at rest at
    // once, while playing from the next picture.
    void jumpIntoALongSubtitle_data()
    {
        using Jump = std::function<void(PlaybackFixture *)>;
        QTest::addColumn<bool>("playing");
        QTest::addColumn<double>("from");
        QTest::addColumn<Jump>("jump");
        const Jump seek = [](PlaybackFixture *f) { f->app()->setPosition(FTime(3.5)); };
        const Jump slider = [](PlaybackFixture *) { PlaybackFixture::grouped()->simulateSliderMove(3.5); };
        const Jump movieWindowSlider = [](PlaybackFixture *) {
            Wpalettes::instance()->CBregrouper->setChecked(false);
            PlaybackFixture::film()->simulateSliderMove(3.5);
        };
        const Jump fields = [](PlaybackFixture *) {
            Wposition *timeline = Wposition::instance();
            timeline->EFheures->setText(QStringLiteral("0"));
            timeline->EFminutes->setText(QStringLiteral("0"));
            timeline->EFsecondes->setText(QStringLiteral("3"));
            timeline->EFmillisecondes->setText(QStringLiteral("500"));
            timeline->PushButton1->click();
        };
        const Jump plusThree = [](PlaybackFixture *f) { f->app()->plusTroisSec(); };
        const Jump minusThree = [](PlaybackFixture *f) { f->app()->moinsTroisSec(); };
        const Jump farPicture = [](PlaybackFixture *f) { picture(3.5 - f->app()->getPosition().toutEnSecondes()); };
        const Jump reopened = [](PlaybackFixture *f) { f->shell.openFile(subRip(kHeld), QStringLiteral("b.srt")); };
        QTest::newRow("the program's seek, at rest") << false << 0.5 << seek;
        QTest::newRow("the program's seek, playing") << true << 0.5 << seek;
        QTest::newRow("the grouped player's slider, at rest") << false << 0.5 << slider;
        QTest::newRow("the grouped player's slider, playing") << true << 0.5 << slider;
        QTest::newRow("the movie window's slider, at rest") << false << 0.5 << movieWindowSlider;
        QTest::newRow("the movie window's slider, playing") << true << 0.5 << movieWindowSlider;
        QTest::newRow("the timeline's fields") << false << 0.5 << fields;
        QTest::newRow("plus 3 seconds, at rest") << false << 0.5 << plusThree;
        QTest::newRow("plus 3 seconds, playing") << true << 0.5 << plusThree;
        QTest::newRow("minus 3 seconds, at rest") << false << 6.5 << minusThree;
        QTest::newRow("minus 3 seconds, playing") << true << 6.5 << minusThree;
        QTest::newRow("a picture far on") << true << 0.5 << farPicture;
        QTest::newRow("the subtitles opened again while playing") << true << 3.46 << reopened;
    }
    void jumpIntoALongSubtitle()
    {
        using Jump = std::function<void(PlaybackFixture *)>;
        QFETCH(bool, playing);
        QFETCH(double, from);
        QFETCH(Jump, jump);
        open(kHeld);
        f->app()->setPosition(FTime(from));
        if (playing) {
            f->app()->playFilm();
            picture();
        }
        jump(f.get());
        QCOMPARE(f->app()->isPlaying(), playing);
        if (playing)
            picture();
        QCOMPARE(shown(), QStringLiteral("B1"));
        // Playing on, B stays to its end.
        if (!playing)
            f->app()->playFilm();
        picture(1.0);
        QCOMPARE(shown(), QStringLiteral("B1"));
    }

    // Jumps of the user's slider to positions of every kind: what is shown is what playing on
    // to the position shows there. Without overlaps, that is the subtitle whose times hold it.
    void jumpsShowWhatPlayingOnShows_data()
    {
        QTest::addColumn<std::vector<Times>>("rows");
        QTest::addColumn<bool>("playing");
        QRandomGenerator random(1214);
        for (bool playing : {false, true}) {
            const char *state = playing ? "playing" : "at rest";
            QTest::addRow("a long subtitle holding others, %s", state) << kHeld << playing;
            for (int table = 0; table < 4; ++table)
                QTest::addRow("overlaps %d, %s", table, state) << randomOverlaps(random) << playing;
            QTest::addRow("without overlaps, %s", state)
                << std::vector<Times>{{400, 1000}, {1000, 1500}, {1520, 1560}, {2000, 2040}, {2600, 4000}} << playing;
        }
    }
    void jumpsShowWhatPlayingOnShows()
    {
        QFETCH(std::vector<Times>, rows);
        QFETCH(bool, playing);
        const int end = lastEnd(rows) + 500;
        open(rows, end + 1000);
        if (playing)
            f->app()->playFilm();
        QRandomGenerator random(uint32_t(rows.size() * 7 + rows.front().start));
        for (int jump = 0; jump < 60; ++jump) {
            // Starts and ends exactly, and anywhere else.
            const Times &r = rows[random.bounded(int(rows.size()))];
            const int ms = jump % 3 == 0 ? r.start : jump % 3 == 1 ? r.end : int(random.bounded(end));
            f->grouped()->simulateSliderMove(ms / 1000.0);
            // While playing, the next picture shows it, or, when it has just ended, nothing
            // while the cursor moves on. Positions are compared as the program reads them.
            const int cursor = watched(f->app()->getPosition().toutEnSecondes());
            if (playing)
                picture();
            const double p = f->app()->getPosition().toutEnSecondes();
            const int row = showing(cursor, p);
            QVERIFY2(shown() == cellText(row),
                     qPrintable(QStringLiteral("at %1 s: \"%2\" shown, \"%3\" expected").arg(p).arg(shown(), cellText(row))));
        }
    }

    // Positions reported further apart than pictures (a busy window, a movie of sound alone, a
    // rate not known): each report shows what playing on to it shows there.
    void reportsFurtherApartThanPictures_data()
    {
        QTest::addColumn<std::vector<Times>>("rows");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("every"); // milliseconds between reports
        QRandomGenerator random(5);
        const std::vector<Times> overlaps = randomOverlaps(random);
        for (int every : {200, 250, 333, 500}) {
            QTest::addRow("%d ms, 25 pictures a second", every) << kHeld << 25.0 << every;
            QTest::addRow("%d ms, 25 pictures a second, random overlaps", every) << overlaps << 25.0 << every;
        }
        for (int every : {200, 500}) {
            QTest::addRow("%d ms, rate not known", every) << kHeld << 0.0 << every;
            QTest::addRow("%d ms, rate not known, random overlaps", every) << overlaps << 0.0 << every;
        }
    }
    void reportsFurtherApartThanPictures()
    {
        QFETCH(std::vector<Times>, rows);
        QFETCH(double, rate);
        QFETCH(int, every);
        const int end = lastEnd(rows) + 500;
        open(rows, end + 1000, rate);
        f->app()->playFilm();
        for (int ms = every; ms <= end; ms += every) {
            picture(ms / 1000.0 - f->grouped()->position());
            const int row = followersRow(f->app()->getPosition().toutEnSecondes());
            QVERIFY2(shown() == cellText(row),
                     qPrintable(QStringLiteral("at %1 ms: \"%2\" shown, \"%3\" expected").arg(ms).arg(shown(), cellText(row))));
        }
    }
};

QUILLET_TEST(TestPlaybackOverlaps)
#include "tst_playbackoverlaps.moc"
