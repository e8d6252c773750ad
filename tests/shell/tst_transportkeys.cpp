#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include <QSet>
#include <QtTest>

#include <memory>

namespace {
// Mac virtual key codes of the arrow keys.
constexpr int left = 123;
constexpr int right = 124;
constexpr int down = 125;
constexpr int up = 126;
} // namespace

// The keys of the player windows: the space bar toggles playback; each arrow key held down
// at the time of any key event runs its command, in the order left, right, down, up.
class TestTransportKeys : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    void keyPressed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<double>("position"); // from 10 s, between the first two subtitles
        QTest::addColumn<int>("row");         // selected afterwards
        QTest::addColumn<int>("beeps");
        using K = QList<int>;
        QTest::newRow("space") << " " << K{} << true << 10.0 << -1 << 0;
        QTest::newRow("left") << "" << K{left} << false << 7.0 << -1 << 0;
        QTest::newRow("right") << "" << K{right} << false << 13.0 << -1 << 0;
        QTest::newRow("down") << "" << K{down} << false << 21.0 << 1 << 0;
        QTest::newRow("up") << "" << K{up} << false << 3.0 << 0 << 0;
        QTest::newRow("space with left held") << " " << K{left} << true << 7.0 << -1 << 0;
        QTest::newRow("letter with down held") << "a" << K{down} << false << 21.0 << 1 << 0;
        QTest::newRow("left and right") << "" << K{left, right} << false << 10.0 << -1 << 0;
        // Down runs first: to the second subtitle, then back to the first. Up first would
        // reach the first, then the second.
        QTest::newRow("down and up") << "" << K{down, up} << false << 3.0 << 0 << 0;
        QTest::newRow("letter alone") << "b" << K{} << false << 10.0 << -1 << 0;
        QTest::newRow("two spaces") << "  " << K{} << false << 10.0 << -1 << 0;
    }
    void keyPressed()
    {
        QFETCH(QString, key);
        QFETCH(QList<int>, held);
        QFETCH(bool, playing);
        QFETCH(double, position);
        QFETCH(int, row);
        QFETCH(int, beeps);
        f->openMovie(60000);
        f->loadThreeSubtitles();
        f->app()->setPosition(FTime(10.0));
        f->system()->keysDown = QSet<int>(held.begin(), held.end());

        f->app()->keyPressed(key);
        QCOMPARE(f->app()->isPlaying(), playing);
        QCOMPARE(f->grouped()->isPlaying(), playing);
        QCOMPARE(f->grouped()->position(), position);
        QCOMPARE(PlaybackFixture::selectedRow(), row);
        QCOMPARE(f->system()->beeps, beeps);
    }

    // The toggle follows the last Play or Stop report, not a state read from the player.
    void spaceTogglesOncePerKeyEvent()
    {
        f->openMovie();
        f->app()->keyPressed(QStringLiteral(" "));
        QVERIFY(f->app()->isPlaying());
        f->app()->keyPressed(QStringLiteral(" "));
        QVERIFY(!f->app()->isPlaying());
        QCOMPARE(f->grouped()->playCount(), 1);
        QCOMPARE(f->grouped()->stopCount(), 1);
    }

    void arrowWithoutSubtitleBeeps_data()
    {
        QTest::addColumn<int>("held");
        QTest::newRow("down") << down;
        QTest::newRow("up") << up;
    }
    void arrowWithoutSubtitleBeeps()
    {
        QFETCH(int, held);
        f->openMovie();
        f->loadSubtitles({});
        f->system()->keysDown = {held};
        f->app()->keyPressed(QString());
        QCOMPARE(f->system()->beeps, 1);
    }
};

QUILLET_TEST(TestTransportKeys)
#include "tst_transportkeys.moc"
