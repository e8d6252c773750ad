/*
 * Tests the transport palette, Wcontroles: its fixed size, title, geometry and starting icons,
 * which of its nine buttons are enabled for each mix of open movie and subtitles, where each
 * button leaves the grouped player, and how the play/pause icon follows the player. Each test gets
 * a new PlaybackFixture from init, which cleanup drops. button() lets data rows name buttons as
 * strings.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "shell/Pictures.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The buttons as named in the palette.
QPushButton *button(const QString &name)
{
    // The table is rebuilt from the current singleton on every call. An unknown name gives
    // nullptr, which the callers dereference without a check, so rows must use only these nine
    // names.
    Wcontroles *w = Wcontroles::instance();
    const QList<QPair<QString, QPushButton *>> all{
        {"BBplaypause", w->BBplaypause}, {"BBstsuiv", w->BBstsuiv},
        {"BBstprec", w->BBstprec}, {"BBplustroissec", w->BBplustroissec},
        {"BBmoinstroissec", w->BBmoinstroissec}, {"BBfirstSt", w->BBfirstSt},
        {"BBlastSt", w->BBlastSt}, {"BBend", w->BBend}, {"BBbeginning", w->BBbeginning}};
    for (const auto &[n, b] : all)
        if (n == name)
            return b;
    return nullptr;
}

// Together the two lists hold all nine buttons, and enabling() walks their union.
const QStringList movieButtons{"BBplaypause", "BBplustroissec", "BBmoinstroissec", "BBend",
                               "BBbeginning"};
const QStringList subtitleButtons{"BBstsuiv", "BBstprec", "BBfirstSt", "BBlastSt"};

} // namespace

// The transport palette: its nine buttons, their enabling and the play/pause icon.
class TestTransport : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    void layout()
    {
        Wcontroles *w = Wcontroles::instance();
        QCOMPARE(w->size(), QSize(310, 110));
        QCOMPARE(w->windowTitle(), QStringLiteral("Controls"));
        QCOMPARE(w->BBplaypause->geometry(), QRect(110, 10, 90, 90));
        QCOMPARE(w->BBfirstSt->geometry(), QRect(10, 10, 40, 40));
        QCOMPARE(w->BBend->geometry(), QRect(260, 60, 40, 40));
        QVERIFY(PlaybackFixture::shows(w->BBplaypause->icon(), Pictures::PtBoutonPlay()));
        QVERIFY(PlaybackFixture::shows(w->BBmoinstroissec->icon(), Pictures::PtBoutonMoinsTrois()));
    }

    void enabling_data()
    {
        QTest::addColumn<bool>("movie");
        QTest::addColumn<QString>("subtitles"); // "file", "empty list" or none
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("at start") << false << QString() << QStringList();
        QTest::newRow("movie open") << true << QString() << movieButtons;
        QTest::newRow("subtitle file open") << false << "file" << subtitleButtons;
        QTest::newRow("empty list created") << false << "empty list" << QStringList();
        QTest::newRow("movie and subtitle file") << true << "file" << movieButtons + subtitleButtons;
    }
    void enabling()
    {
        QFETCH(bool, movie);
        QFETCH(QString, subtitles);
        QFETCH(QStringList, enabled);
        if (movie)
            f->openMovie();
        Globales::Glo_AskEncodingAtEachLaunch = false;
        // Any non-empty value other than "file" takes the second branch and creates an empty list.
        if (subtitles == QLatin1String("file"))
            f->app()->openSrtFile(TestEnv::dataPath(QStringLiteral("playback_pattern.srt")));
        else if (!subtitles.isEmpty())
            Wboutons::instance()->PBcreerSrt->click();
        // Each button must be enabled exactly when its row lists it. Its name is the failure
        // message.
        for (const QString &name : movieButtons + subtitleButtons)
            QVERIFY2(button(name)->isEnabled() == enabled.contains(name), qPrintable(name));
    }

    // Each button calls its operation; the subtitles' middles are at 3, 21 and 41 s.
    void buttonsCallTheirOperation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("playing");
        // Play/pause leaves the position at 21 s and the row at 1, and only starts playing.
        QTest::newRow("play/pause") << "BBplaypause" << 21.0 << 1 << true;
        QTest::newRow("next") << "BBstsuiv" << 41.0 << 2 << false;
        QTest::newRow("previous") << "BBstprec" << 3.0 << 0 << false;
        QTest::newRow("plus 3 s") << "BBplustroissec" << 24.0 << 1 << false;
        QTest::newRow("minus 3 s") << "BBmoinstroissec" << 18.0 << 1 << false;
        QTest::newRow("first") << "BBfirstSt" << 3.0 << 0 << false;
        QTest::newRow("last") << "BBlastSt" << 41.0 << 2 << false;
        QTest::newRow("end") << "BBend" << 60.0 << 1 << false;
        QTest::newRow("beginning") << "BBbeginning" << 0.0 << 1 << false;
    }
    void buttonsCallTheirOperation()
    {
        QFETCH(QString, name);
        QFETCH(double, position);
        QFETCH(int, row);
        QFETCH(bool, playing);
        // A 60 s movie, which is why the "end" row expects 60.0.
        f->openMovie(60000);
        f->loadThreeSubtitles();
        // Two steps forward from the start reach the second subtitle: row 1, 21 s. Rows whose
        // button does not change subtitle keep row 1, and the 3 s buttons give 21 + 3 = 24 and 21
        // - 3 = 18.
        f->app()->goToNextSt();
        f->app()->goToNextSt(); // the second subtitle, at 21 s
        QPushButton *b = button(name);
        // Forced on so the click reaches its slot whatever the enabling rules say. Those rules are
        // tested in enabling().
        b->setEnabled(true);
        b->click();
        QCOMPARE(f->grouped()->position(), position);
        QCOMPARE(PlaybackFixture::selectedRow(), row);
        QCOMPARE(f->app()->isPlaying(), playing);
        // No beep, so no operation was refused.
        QCOMPARE(f->system()->beeps, 0);
    }

    // The icon follows the player's reports, also those of its controller bar and of the
    // end of the movie; clicking alone does not turn it.
    void playPauseIconFollowsThePlayer()
    {
        f->openMovie();
        QPushButton *b = Wcontroles::instance()->BBplaypause;
        // The toggle from the controller bar alone must turn the icon to pause.
        f->grouped()->simulateControllerToggle();
        QVERIFY(PlaybackFixture::shows(b->icon(), Pictures::PtBoutonPause()));
        f->grouped()->simulateEnd();
        QVERIFY(PlaybackFixture::shows(b->icon(), Pictures::PtBoutonPlay()));
        // After the end, a click starts playing again, so the icon turns back to pause, and the
        // next click pauses.
        b->click();
        QVERIFY(PlaybackFixture::shows(b->icon(), Pictures::PtBoutonPause()));
        b->click();
        QVERIFY(PlaybackFixture::shows(b->icon(), Pictures::PtBoutonPlay()));
        // A player with no movie reports nothing: the icon stays.
        f->grouped()->setMovie(nullptr);
        // With no movie, the click must neither turn the icon nor start playback.
        b->click();
        QVERIFY(PlaybackFixture::shows(b->icon(), Pictures::PtBoutonPlay()));
        QVERIFY(!f->app()->isPlaying());
    }
};

QUILLET_TEST(TestTransport)
#include "tst_transport.moc"
