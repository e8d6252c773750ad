#include "common/SliderGeometry.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/MpvMovie.h"
#include "platform/gui/MpvNativeView.h"
#include "platform/gui/MpvPlayer.h"
#include "platform/gui/MpvVideoWidget.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(MpvPlayer::Picture)

namespace {

// Records played() and stopped() of a player in the order they come.
struct EventLog {
    QStringList events;
    void watch(MoviePlayer *player)
    {
        QObject::connect(player, &MoviePlayer::played, player, [this] { events << "play"; });
        QObject::connect(player, &MoviePlayer::stopped, player, [this] { events << "stop"; });
    }
};

using Picture = MpvPlayer::Picture;

// The pictures a player can have here, with a name for the rows: the render API's everywhere,
// a native window where the platform gives one.
QList<std::pair<QByteArray, Picture>> pictures()
{
    QList<std::pair<QByteArray, Picture>> kinds{{", render API", Picture::RenderApi}};
    if (MpvNativeView::available())
        kinds.append({", native window", Picture::NativeWindow});
    return kinds;
}

QWidget *pictureOf(MoviePlayer *player) { return player->widget()->findChild<QWidget *>("MoviePicture"); }

// Whether mpv can draw into the player's picture now: a render context made, or a window given.
bool pictureReady(MoviePlayer *player)
{
    if (auto *view = qobject_cast<MpvVideoWidget *>(pictureOf(player)))
        return view->hasRenderContext();
    return qobject_cast<MpvNativeView *>(pictureOf(player)) && pictureOf(player)->internalWinId() != 0;
}

// What the picture shows on screen.
QImage pictureOnScreen(MoviePlayer *player)
{
    QWidget *picture = pictureOf(player);
    if (auto *view = qobject_cast<MpvVideoWidget *>(picture))
        return view->grabFramebuffer();
    // The screen where the picture stands: mpv's window is not the toolkit's to read.
    const QPoint corner = picture->mapToGlobal(QPoint(0, 0));
    return picture->screen()->grabWindow(0, corner.x(), corner.y(), picture->width(), picture->height()).toImage();
}

// How many spots of the picture on screen are lit, one every 8 pixels each way.
int colouredSpots(MoviePlayer *player)
{
    const QImage picture = pictureOnScreen(player);
    int count = 0;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8)
            count += qGray(picture.pixel(x, y)) > 40;
    return count;
}

std::unique_ptr<MoviePlayer> loadedPlayer(MovieBackend &backend, const QString &name)
{
    QString error;
    std::unique_ptr<MoviePlayer> player(backend.createPlayer(nullptr));
    player->setMovie(backend.open(TestEnv::dataPath(name), &error));
    return player;
}

} // namespace

// The mpv player headless (no picture, no sound), and once with its picture on screen.
class TestMpvPlayer : public QObject
{
    Q_OBJECT
    MpvBackend m_backend{MpvHandle::Output::Headless};
    QTemporaryDir m_dir;
    int m_rows = 0;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

private slots:
    void opensTestVideos_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("rate"); // pictures a second, 0 for none
        QTest::newRow("avi") << "testpattern.avi" << 4 << 320 << 240 << 25.0;
        QTest::newRow("mov") << "testpattern.mov" << 4 << 320 << 240 << 25.0;
        QTest::newRow("avi at 10 pictures a second") << "pattern_10fps.avi" << 4 << 160 << 120 << 10.0;
        QTest::newRow("picture without sound") << "silent_testpattern.mov" << 3 << 320 << 240 << 25.0;
        QTest::newRow("sound without picture") << "tone.mov" << 3 << 0 << 0 << 0.0;
    }
    void opensTestVideos()
    {
        QFETCH(QString, name);
        QFETCH(int, seconds);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, rate);
        QString error;
        const auto movie = m_backend.open(TestEnv::dataPath(name), &error);
        QVERIFY2(movie, qPrintable(error));
        QCOMPARE(movie->timeScale(), 1000);
        QVERIFY2(std::abs(movie->duration() - seconds * 1000) <= 30, qPrintable(QString::number(movie->duration())));
        QCOMPARE(movie->baseWidth(), width);
        QCOMPARE(movie->baseHeight(), height);
        QVERIFY2(std::abs(movie->frameRate() - rate) < 0.01, qPrintable(QString::number(movie->frameRate())));
        QVERIFY(QFileInfo(movie->path()).isAbsolute());
    }

    // Every kind of file plays to its end on a player for the screen, shown or not: one
    // whose only track is the picture (the picture then shows), or the sound.
    void silentAndSoundOnlyFilesPlay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<Picture>("picture");
        for (const auto &[kind, picture] : pictures()) {
            QTest::newRow("picture without sound, shown" + kind) << "silent_testpattern.mov" << true << picture;
            QTest::newRow("picture without sound, hidden" + kind) << "silent_testpattern.mov" << false << picture;
            QTest::newRow("sound without picture, shown" + kind) << "tone.mov" << true << picture;
            QTest::newRow("picture and sound, shown" + kind) << "testpattern.mov" << true << picture;
        }
    }
    void silentAndSoundOnlyFilesPlay()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        QFETCH(Picture, picture);
        MpvBackend video(MpvHandle::Output::Video, picture);
        QWidget window;
        QPointer<MoviePlayer> player = video.createPlayer(&window);
        QStringList failures;
        connect(player, &MoviePlayer::failed, this, [&](const QString &message) { failures << message; });
        QString error;
        const auto movie = video.open(TestEnv::dataPath(name), &error);
        QVERIFY2(movie, qPrintable(error));
        const int height = std::max(movie->baseHeight(), 48) + player->controllerHeight();
        window.resize(std::max(movie->baseWidth(), 64), height);
        player->widget()->setGeometry(0, 0, window.width(), height);
        player->setMovie(movie);
        QVERIFY(player->movie());
        QVERIFY(pictureOf(player));
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(pictureReady(player));
        }
        player->setPosition(1.0);
        player->play();
        if (shown && movie->baseWidth() > 0) {
            // The test pattern, not a black picture (the last frame stays at the end).
            QTRY_VERIFY_WITH_TIMEOUT(colouredSpots(player) > 100, 8000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 8000);
        QVERIFY2(player->position() > double(movie->duration()) / movie->timeScale() - 0.2,
                 qPrintable(QString::number(player->position())));
        QCOMPARE(failures, QStringList());
    }

    void refusesWhatIsNotAMovie_data()
    {
        QTest::addColumn<QString>("path");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(m_dir.filePath("picture.png"));
        QTest::newRow("text") << writeFile("notes.txt", "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n");
        QTest::newRow("empty") << writeFile("empty.avi", QByteArray());
        QTest::newRow("garbage named as a movie") << writeFile("noise.mov", QByteArray(4096, '\x5a'));
        QTest::newRow("picture") << m_dir.filePath("picture.png");
        QTest::newRow("missing") << m_dir.filePath("nowhere.avi");
    }
    void refusesWhatIsNotAMovie()
    {
        QFETCH(QString, path);
        QVERIFY(!path.isEmpty());
        QString error;
        QVERIFY(!m_backend.open(path, &error));
        QVERIFY2(error.contains(QFileInfo(path).fileName()), qPrintable(error));
    }

    void playAndStopReportOnceInOrder()
    {
        auto player = loadedPlayer(m_backend, "testpattern.avi");
        QVERIFY(player->movie());
        EventLog log;
        log.watch(player.get());
        player->play();
        QCOMPARE(log.events, QStringList({"play"})); // before play() returns
        QVERIFY(player->isPlaying());
        player->play();
        QTest::qWait(300);
        player->stop();
        player->stop();
        QCOMPARE(log.events, QStringList({"play", "stop"}));
        QVERIFY(!player->isPlaying());
        const double stoppedAt = player->position();
        QVERIFY2(stoppedAt > 0.05 && stoppedAt < 4.0, qPrintable(QString::number(stoppedAt)));
        QTest::qWait(200);
        QCOMPARE(player->position(), stoppedAt); // stopped means the position stays
    }

    void endOfFileStopsAndReports()
    {
        auto player = loadedPlayer(m_backend, "testpattern.mov");
        EventLog log;
        log.watch(player.get());
        player->setPosition(3.5);
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 5000);
        QCOMPARE(log.events, QStringList({"play", "stop"}));
        QVERIFY2(player->position() > 3.85, qPrintable(QString::number(player->position())));
        // At the very end there is nothing to play: no start, no report.
        player->play();
        QVERIFY(!player->isPlaying());
        QTest::qWait(200);
        QCOMPARE(log.events.size(), 2);
        player->setPosition(1.0);
        player->play();
        QTest::qWait(200);
        QVERIFY(player->isPlaying());
        player->stop();
        QCOMPARE(log.events, QStringList({"play", "stop", "play", "stop"}));
    }

    void seekAnswersItsTargetThenLands_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("expected");
        QTest::newRow("inside") << 1.5 << 1.5;
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("negative") << -2.0 << 0.0; // not "2 s from the end"
        QTest::newRow("past the end") << 99.0 << 4.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void seekAnswersItsTargetThenLands()
    {
        QFETCH(double, target);
        QFETCH(double, expected);
        auto player = loadedPlayer(m_backend, "testpattern.avi");
        player->setPosition(2.2);
        QTRY_VERIFY(std::abs(player->position() - 2.2) < 0.001);
        player->setPosition(target);
        QCOMPARE(player->position(), expected); // pending: the target itself
        auto *mpv = qobject_cast<MpvPlayer *>(player.get());
        QTRY_VERIFY(!mpv->isSeeking());
        // Landed: the time as set, on the picture that holds it (the last one, 40 ms before the
        // end, at the end).
        QCOMPARE(player->position(), expected);
        const double picture = std::min(std::floor(expected * 25.0 + 1e-6), 99.0) / 25.0;
        const bool atTheEnd = expected == 4.0 && mpv->pictureTime() >= picture; // mpv may tell the end
        QVERIFY2(std::abs(mpv->pictureTime() - picture) < 0.001 || atTheEnd, qPrintable(QString::number(mpv->pictureTime())));
    }

    // A seek shows the picture that holds its time, whatever the picture rate: on a picture's
    // start, 8 ms after it, and just before the next. The time reads back as set while the
    // movie rests there; played on, the next picture comes after it, with no step back.
    // Movies of many picture rates, with pictures a few milliseconds long, and movies whose
    // picture starts after their sound, so that the player's clock, which counts from the
    // sound, sets their pictures off the rate's whole steps. Picture 36 of the 240 a second
    // and the late movies is a key picture.
    void seekShowsThePictureThatHoldsTheTime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("first"); // the time of the first picture
        QTest::addColumn<int>("picture"); // the one that holds the time
        QTest::addColumn<double>("time");
        const struct {
            const char *name;
            double rate;
            double first;
            QList<int> pictures;
        } movies[] = {{"pattern_25fps.avi", 25.0, 0.0, {30, 43}},
                      {"pattern_60fps.mov", 60.0, 0.0, {30, 43}},
                      {"pattern_2997fps.avi", 30000.0 / 1001.0, 0.0, {30, 43}},
                      {"pattern_120fps.mov", 120.0, 0.0, {30, 43}},
                      {"pattern_240fps.mov", 240.0, 0.0, {30, 36, 43}},
                      {"pattern_late_25fps.mov", 25.0, 282.0 / 12800.0, {30, 36, 43}},
                      {"pattern_late_2997fps.mov", 30000.0 / 1001.0, 0.023, {30, 36, 43}}};
        for (const auto &movie : movies) {
            for (int picture : movie.pictures) {
                const double start = movie.first + picture / movie.rate;
                const double next = movie.first + (picture + 1) / movie.rate;
                // 8 ms later, on a later picture where pictures are shorter; the last whole
                // millisecond, as the program's times are, before the next.
                const double beforeNext = std::ceil(next * 1000.0 - 1.0 - 1e-6) / 1000.0;
                const std::pair<const char *, double> times[] = {
                    {"on its start", start}, {"8 ms after its start", start + 0.008}, {"just before the next", beforeNext}};
                for (const auto &[where, time] : times) {
                    const int holder = int(std::floor((time - movie.first) * movie.rate + 1e-6));
                    QTest::addRow("%s, picture %d, %s", movie.name, picture, where)
                        << QString::fromLatin1(movie.name) << movie.rate << movie.first << holder << time;
                }
            }
        }
    }
    void seekShowsThePictureThatHoldsTheTime()
    {
        QFETCH(QString, name);
        QFETCH(double, rate);
        QFETCH(double, first);
        QFETCH(int, picture);
        QFETCH(double, time);
        auto player = loadedPlayer(m_backend, name);
        auto *mpv = qobject_cast<MpvPlayer *>(player.get());
        QVERIFY(mpv && player->movie());
        QVERIFY2(std::abs(player->movie()->frameRate() - rate) < 0.001, qPrintable(QString::number(player->movie()->frameRate())));
        QVERIFY2(std::abs(player->movie()->firstPictureTime() - first) < 0.0005,
                 qPrintable(QString::number(player->movie()->firstPictureTime(), 'f', 6)));
        QList<double> told; // each position the player tells, by a move or a new picture
        connect(player.get(), &MoviePlayer::positionChanged, this, [&] { told << player->position(); });
        connect(player.get(), &MoviePlayer::frameShown, this, [&] { told << player->position(); });
        player->setPosition(time);
        QTRY_VERIFY_WITH_TIMEOUT(!mpv->isSeeking(), 10000);
        QTest::qWait(50); // what mpv tells after landing
        const auto seconds = [](double t) { return QString::number(t, 'f', 6); };
        const double shown = mpv->pictureTime();
        const QString landing = QStringLiteral("for %1: shows %2, reads %3").arg(seconds(time), seconds(shown), seconds(player->position()));
        QVERIFY2(std::abs(shown - (first + picture / rate)) < 0.0005, qPrintable(landing));
        QVERIFY2(player->position() == time, qPrintable(landing));
        for (double position : std::as_const(told))
            QCOMPARE(position, time);

        told.clear();
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty() && told.last() > time, 10000);
        player->stop();
        QVERIFY2(mpv->pictureTime() > time, qPrintable(seconds(mpv->pictureTime())));
        double previous = time;
        for (double position : std::as_const(told)) {
            QVERIFY2(position >= previous, qPrintable(QStringLiteral("%1 after %2").arg(seconds(position), seconds(previous))));
            previous = position;
        }
    }

    // Where the picture times are not known: a movie whose rate the player is not told (as
    // where mpv cannot tell it), and one whose pictures come 40 ms apart, then 30 ms, which
    // mpv tells as 29.4 a second. A seek shows the first picture at or after the aim less
    // 5 ms, the aim being the time itself or the start of its picture on the rate told;
    // resting there, it reads the time asked for.
    void seekWhereThePictureTimesAreNotKnown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rateTold");
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("shown");
        QTest::newRow("no rate, on a picture") << QStringLiteral("pattern_25fps.avi") << false << 1.2 << 1.2;
        QTest::newRow("no rate, between pictures") << QStringLiteral("pattern_25fps.avi") << false << 1.21 << 1.24;
        QTest::newRow("uneven, the picture that holds it") << QStringLiteral("pattern_uneven.mov") << true << 1.01 << 1.0;
        QTest::newRow("uneven, the next picture") << QStringLiteral("pattern_uneven.mov") << true << 3.03 << 3.05;
    }
    void seekWhereThePictureTimesAreNotKnown()
    {
        QFETCH(QString, name);
        QFETCH(bool, rateTold);
        QFETCH(double, time);
        QFETCH(double, shown);
        auto player = loadedPlayer(m_backend, name);
        auto *mpv = qobject_cast<MpvPlayer *>(player.get());
        QVERIFY(mpv && player->movie());
        if (!rateTold) {
            const std::shared_ptr<Movie> told = player->movie();
            player->setMovie(std::make_shared<MpvMovie>(told->path(), told->duration(), told->baseWidth(), told->baseHeight()));
        }
        QCOMPARE(player->movie()->frameRate() > 0.0, rateTold);
        player->setPosition(time);
        QTRY_VERIFY_WITH_TIMEOUT(!mpv->isSeeking(), 10000);
        QTest::qWait(50); // what mpv tells after landing
        const QString landing = QStringLiteral("for %1: shows %2, reads %3")
                                    .arg(time, 0, 'f', 6).arg(mpv->pictureTime(), 0, 'f', 6).arg(player->position(), 0, 'f', 6);
        QVERIFY2(std::abs(mpv->pictureTime() - shown) < 0.0005, qPrintable(landing));
        QVERIFY2(player->position() == time, qPrintable(landing));
        // Played on, the pictures' own times.
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > std::max(time, shown), 10000);
        player->stop();
    }

    void quickSeeksKeepTheLatestTarget()
    {
        auto player = loadedPlayer(m_backend, "testpattern.mov");
        for (double t : {0.5, 3.0, 1.0, 2.6})
            player->setPosition(t);
        QCOMPARE(player->position(), 2.6);
        QTest::qWait(400);
        QVERIFY2(std::abs(player->position() - 2.6) < 0.001, qPrintable(QString::number(player->position())));
    }

    void twoPlayersKeepTheirOwnPositions()
    {
        auto first = loadedPlayer(m_backend, "testpattern.avi");
        auto second = loadedPlayer(m_backend, "testpattern.avi");
        EventLog firstLog;
        firstLog.watch(first.get());
        QList<double> firstPositions; // each position the first tells
        connect(first.get(), &MoviePlayer::positionChanged, this, [&] { firstPositions << first->position(); });
        // Between two frames: the first answers its target, landed on the frame that holds it.
        first->setPosition(1.01);
        second->setPosition(3.0);
        second->play();
        // However long the machine takes, the second plays on from its own position...
        QTRY_VERIFY_WITH_TIMEOUT(second->position() > 3.1, 10000);
        second->stop();
        QVERIFY2(second->position() < 4.0, qPrintable(QString::number(second->position())));
        // ... and the first lands on its own, where it stays.
        auto *firstMpv = qobject_cast<MpvPlayer *>(first.get());
        QTRY_VERIFY_WITH_TIMEOUT(!firstMpv->isSeeking(), 10000);
        QCOMPARE(first->position(), 1.01);
        QVERIFY2(std::abs(firstMpv->pictureTime() - 1.0) < 0.001, qPrintable(QString::number(firstMpv->pictureTime())));
        for (double position : std::as_const(firstPositions))
            QCOMPARE(position, 1.01);
        QVERIFY(!first->isPlaying());
        QCOMPARE(firstLog.events, QStringList());
    }

    void controllerBarPlaysAndStops()
    {
        auto player = loadedPlayer(m_backend, "testpattern.avi");
        EventLog log;
        log.watch(player.get());
        auto *button = player->widget()->findChild<QToolButton *>("MoviePlayPause");
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        button->click();
        QVERIFY(player->isPlaying());
        button->click();
        QCOMPARE(log.events, QStringList({"play", "stop"}));
        QCOMPARE(player->widget()->findChild<QWidget *>("MovieController")->height(),
                 player->controllerHeight());
    }

    // A left click on the slider's track takes the position to the clicked point, the
    // handle's middle under the pointer, and tells it as a seek; a click on the handle moves
    // nothing. Points are fractions of the groove, as the slider's style lays it out.
    void clickOnTheTrackMovesThere_data()
    {
        QTest::addColumn<double>("from");  // seconds
        QTest::addColumn<double>("point"); // of the groove, 0 at its left end, 1 at its right
        QTest::addColumn<bool>("moves");
        QTest::newRow("right of the handle") << 0.0 << 0.75 << true;
        QTest::newRow("left of the handle") << 3.0 << 0.2 << true;
        QTest::newRow("the groove's left end") << 2.0 << 0.0 << true;
        QTest::newRow("the groove's right end") << 1.0 << 1.0 << true;
        QTest::newRow("on the handle") << 2.0 << -1.0 << false;
    }
    void clickOnTheTrackMovesThere()
    {
        QFETCH(double, from);
        QFETCH(double, point);
        QFETCH(bool, moves);
        auto player = loadedPlayer(m_backend, "testpattern.mov");
        player->widget()->resize(480, 270);
        player->widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(player->widget()));
        auto *slider = player->widget()->findChild<QSlider *>("MoviePosition");
        QVERIFY(slider && slider->isEnabled());
        player->setPosition(from);
        QCOMPARE(slider->value(), int(from * 1000));
        const QRect handle = SliderGeometry::handle(slider);
        const QPoint at = point < 0 ? handle.center() : SliderGeometry::trackPoint(slider, point);
        const int x = at.x();
        QVERIFY(handle.contains(at) != moves);
        QSignalSpy seeks(player.get(), &MoviePlayer::positionChanged);

        QTest::mouseClick(slider, Qt::LeftButton, {}, at);
        QVERIFY2(SliderGeometry::handleOn(slider, x), qPrintable(QStringLiteral("handle at %1 for a click at %2")
                                                      .arg(SliderGeometry::handle(slider).left()).arg(x)));
        QCOMPARE(player->position(), slider->value() / 1000.0);
        QCOMPARE(seeks.isEmpty(), !moves);
        if (!moves) {
            QCOMPARE(player->position(), from);
            return;
        }
        // Far from where it was: a page step is 10 ms, a pixel of this track tens of them.
        QVERIFY(std::abs(player->position() - from) > 0.5);
        if (point == 0.0)
            QCOMPARE(player->position(), 0.0);
        if (point == 1.0)
            QCOMPARE(player->position(), 4.0);
    }

    // Pressed on the track, the handle comes under the pointer and follows it while the button
    // is held; pressed on the handle, it follows from where it was.
    void dragFromTheTrackOrTheHandle_data()
    {
        QTest::addColumn<bool>("onHandle");
        QTest::newRow("from the track") << false;
        QTest::newRow("from the handle") << true;
    }
    void dragFromTheTrackOrTheHandle()
    {
        QFETCH(bool, onHandle);
        auto player = loadedPlayer(m_backend, "testpattern.mov");
        player->widget()->resize(480, 270);
        player->widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(player->widget()));
        auto *slider = player->widget()->findChild<QSlider *>("MoviePosition");
        QVERIFY(slider);
        const int y = SliderGeometry::handle(slider).center().y();
        const int start = onHandle ? SliderGeometry::handle(slider).center().x() : SliderGeometry::trackPoint(slider, 0.25).x();
        const int end = SliderGeometry::trackPoint(slider, 0.75).x();
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(start, y));
        QVERIFY(slider->isSliderDown());
        QVERIFY(SliderGeometry::handleOn(slider, start));
        QTest::mouseMove(slider, QPoint(end, y));
        QVERIFY(SliderGeometry::handleOn(slider, end));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(end, y));
        QVERIFY(!slider->isSliderDown());
        QVERIFY(SliderGeometry::handleOn(slider, end));
        QCOMPARE(player->position(), slider->value() / 1000.0);
        QVERIFY(player->position() > 2.0);
    }

    void emptiedPlayerHasNoPosition()
    {
        auto player = loadedPlayer(m_backend, "testpattern.avi");
        EventLog log;
        log.watch(player.get());
        player->play();
        player->setMovie(nullptr);
        QCOMPARE(log.events, QStringList({"play", "stop"}));
        QVERIFY(!player->movie());
        player->setPosition(2.0);
        player->play();
        QCOMPARE(player->position(), 0.0);
        QCOMPARE(log.events.size(), 2);
    }

    void numbersWorkInAnotherLocale()
    {
        // mpv refuses to start unless numbers use the C convention, which the toolkit
        // replaces by the user's at start-up.
        const char *other = nullptr;
        for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8", "C.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                other = name;
                break;
            }
        }
        if (!other)
            QSKIP("no locale other than C");
        QString error;
        const auto movie = m_backend.open(TestEnv::dataPath("testpattern.avi"), &error);
        QVERIFY2(movie, qPrintable(error));
        QCOMPARE(movie->duration(), 4000);
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
        std::setlocale(LC_NUMERIC, other);
        MpvBackend another(MpvHandle::Output::Headless); // made after the application
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
    }

    void openAndCloseManyTimes()
    {
        for (int i = 0; i < 12; ++i) {
            auto player = loadedPlayer(m_backend, i % 2 ? "testpattern.mov" : "testpattern.avi");
            QVERIFY(player->movie());
            player->setPosition(0.1 * i);
            player->play();
            if (i % 3 == 0)
                QTest::qWait(30);
            if (i % 2)
                player->stop();
        }
    }

    // The only subtitles on screen are the program's: mpv neither loads a subtitle file that
    // lies beside the movie under its name nor selects a track the movie carries, and would
    // draw none if one were selected.
    void drawsNoSubtitlesOfItsOwn_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("besideSuffix");
        QTest::newRow("subtitle file beside the movie") << "silent_testpattern.mov" << "srt";
        QTest::newRow("subtitle file of the same base name") << "silent_testpattern.mov" << "en.srt";
        QTest::newRow("track in the movie, marked default") << "subtitled_track.mkv" << QString();
    }
    void drawsNoSubtitlesOfItsOwn()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, besideSuffix);
        QFile source(TestEnv::dataPath(fixture));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // A base name of the row's own: no file of another row lies beside the movie.
        const QString base = QStringLiteral("movie%1.").arg(++m_rows);
        const QString movie = writeFile(base + QFileInfo(fixture).suffix(), source.readAll());
        QVERIFY(!movie.isEmpty());
        if (!besideSuffix.isEmpty())
            QVERIFY(!writeFile(base + besideSuffix,
                               "1\n00:00:00,000 --> 00:00:03,000\nFROM THE DISK\n\n").isEmpty());
        QString error;
        const auto core = MpvHandle::create(MpvHandle::Output::Headless, &error);
        QVERIFY2(core, qPrintable(error));
        QVERIFY2(core->load(movie, 10000, &error), qPrintable(error));
        QVERIFY(core->waitForVideo(10000));
        const int tracks = core->readText("track-list/count").toInt();
        QVERIFY(tracks >= 1);
        int subtitleTracks = 0;
        for (int i = 0; i < tracks; ++i) {
            const QByteArray prefix = "track-list/" + QByteArray::number(i) + "/";
            if (core->readText((prefix + "type").constData()) != QLatin1String("sub"))
                continue;
            ++subtitleTracks;
            QVERIFY2(core->readText((prefix + "external").constData()) != QLatin1String("yes"), "a file beside the movie was loaded");
            QCOMPARE(core->readText((prefix + "selected").constData()), QStringLiteral("no"));
        }
        QCOMPARE(subtitleTracks, besideSuffix.isEmpty() ? 1 : 0);
        QCOMPARE(core->readText("sid"), QStringLiteral("no"));
        QCOMPARE(core->readFlag("sub-visibility", true), false);
        QCOMPARE(core->readText("secondary-sid"), QStringLiteral("no"));
    }

    // On X11 the picture is a window of mpv's own: the window around it keeps the toolkit's
    // raster drawing instead of being composed through GL for each frame, its labels draw into
    // it, and the program still hears of each new frame once, mpv drawing each once.
    void nativePictureTellsEachFrameOnce()
    {
        if (!MpvNativeView::available())
            QSKIP("the platform gives widgets no native window");
        MpvBackend video(MpvHandle::Output::Video);
        QWidget window;
        auto *label = new QLabel(QStringLiteral("00:00:00,000"), &window);
        label->setGeometry(0, 0, 320, 20);
        QPointer<MoviePlayer> player = video.createPlayer(&window);
        auto *mpv = qobject_cast<MpvPlayer *>(player.data());
        QVERIFY(mpv);
        QCOMPARE(mpv->picture(), Picture::NativeWindow);
        window.resize(320, 20 + 240 + player->controllerHeight());
        player->widget()->setGeometry(0, 20, 320, 240 + player->controllerHeight());
        // Two frames a second: neither mpv nor the program falls a whole frame behind on a busy
        // machine, so each frame is drawn and told, and a frame missed or told twice is the
        // player's doing.
        constexpr int kFrames = 8;
        constexpr int kRate = 2;
        QByteArray stream = QByteArrayLiteral("YUV4MPEG2 W320 H240 F2:1 Ip A1:1 C420jpeg\n");
        for (int i = 0; i < kFrames; ++i) {
            stream += "FRAME\n";
            stream += QByteArray(320 * 240, char(40 + 20 * i)) + QByteArray(320 * 240 / 2, char(128));
        }
        const QString path = writeFile(QStringLiteral("frames.y4m"), stream);
        QVERIFY(!path.isEmpty());
        QString error;
        player->setMovie(video.open(path, &error));
        QVERIFY2(player->movie(), qPrintable(error));
        QCOMPARE(player->movie()->frameRate(), double(kRate));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(pictureOf(player)->internalWinId() != 0);
        QCOMPARE(label->internalWinId(), WId(0));
        QCOMPARE(window.windowHandle()->surfaceType(), QSurface::RasterSurface);

        // The frame on screen each time one is told, and how many mpv had drawn by then.
        QList<int> toldFrames;
        QList<quint64> drawn;
        connect(player, &MoviePlayer::frameShown, this, [&] {
            toldFrames << int(std::lround(player->position() * kRate));
            drawn << mpv->renders();
        });
        const quint64 drawnBefore = mpv->renders();
        player->play();
        // To the end, where mpv stops on the last frame.
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 30000);
        QList<int> expected;
        QList<quint64> expectedDrawn;
        for (int frame = 1; frame < kFrames; ++frame) { // the first was on screen before the start
            expected << frame;
            expectedDrawn << drawnBefore + quint64(frame);
        }
        auto join = [](const auto &numbers) {
            QStringList texts;
            for (const auto number : numbers)
                texts << QString::number(number);
            return texts.join(u' ');
        };
        const QString figures = QStringLiteral("told %1, drawn by then %2").arg(join(toldFrames), join(drawn));
        QVERIFY2(toldFrames == expected, qPrintable(figures));
        QVERIFY2(drawn == expectedDrawn, qPrintable(figures));
    }

    // Where no GL driver can be loaded (a virtual machine, a remote display without the
    // drivers), the picture in a window of mpv's own still shows, and nothing is reported.
    // Which drivers can be loaded is fixed when a process first loads GL, so the test runs
    // again in a child of this program that looks for its drivers in an empty folder.
    void nativePictureShowsWithoutGl()
    {
        if (!MpvNativeView::available())
            QSKIP("the platform gives widgets no native window");
        if (!qEnvironmentVariableIsSet("QUILLET_TEST_NO_GL")) {
            QTemporaryDir noDrivers;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QUILLET_TEST_NO_GL", "1");
            environment.insert("LIBGL_DRIVERS_PATH", noDrivers.path());
            environment.insert("__GLX_VENDOR_LIBRARY_NAME", "none");
            // Nor a Vulkan driver, which mpv's GPU output could use instead.
            environment.insert("VK_ICD_FILENAMES", noDrivers.filePath("none.json"));
            environment.insert("VK_DRIVER_FILES", noDrivers.filePath("none.json"));
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("TestMpvPlayer"), QStringLiteral("nativePictureShowsWithoutGl")});
            QVERIFY(child.waitForStarted());
            const bool ended = child.waitForFinished(60000);
            const QByteArray output = child.readAll();
            QVERIFY2(ended, output.constData());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
            return;
        }
        // Two players on screen, as the program has them.
        MpvBackend video(MpvHandle::Output::Video, Picture::NativeWindow);
        QWidget windows[2];
        QList<QPointer<MoviePlayer>> players;
        QStringList failures;
        for (QWidget &window : windows) {
            QPointer<MoviePlayer> player = video.createPlayer(&window);
            connect(player, &MoviePlayer::failed, this, [&](const QString &message) { failures << message; });
            window.resize(320, 240 + player->controllerHeight());
            window.move(int(players.size()) * 400, 0);
            player->widget()->setGeometry(0, 0, 320, 240 + player->controllerHeight());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            players << player;
        }
        for (MoviePlayer *player : players) {
            QString error;
            player->setMovie(video.open(TestEnv::dataPath("testpattern.mov"), &error));
            QVERIFY2(player->movie(), qPrintable(error));
            player->play();
        }
        for (MoviePlayer *player : players)
            QTRY_VERIFY_WITH_TIMEOUT(colouredSpots(player) > 100, 8000);
        for (MoviePlayer *player : players)
            QTRY_VERIFY_WITH_TIMEOUT(player->position() > 1.0, 8000);
        for (MoviePlayer *player : players) {
            QVERIFY(colouredSpots(player) > 100);
            player->stop();
        }
        QCOMPARE(failures, QStringList());
    }

    // Movies opened one after the other into a player on screen, the first while it plays:
    // each shows its own picture, and one without a picture leaves the picture black.
    void nextMoviesShowInAPlayerOnScreen_data()
    {
        QTest::addColumn<Picture>("picture");
        for (const auto &[kind, picture] : pictures())
            QTest::newRow(kind.mid(2).constData()) << picture;
    }
    void nextMoviesShowInAPlayerOnScreen()
    {
        QFETCH(Picture, picture);
        MpvBackend video(MpvHandle::Output::Video, picture);
        QWidget window;
        QPointer<MoviePlayer> player = video.createPlayer(&window);
        window.resize(320, 240 + player->controllerHeight());
        player->widget()->setGeometry(0, 0, 320, 240 + player->controllerHeight());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString error;
        player->setMovie(video.open(TestEnv::dataPath("testpattern.mov"), &error));
        QVERIFY2(player->movie(), qPrintable(error));
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(colouredSpots(player) > 100, 8000);
        player->setMovie(video.open(TestEnv::dataPath("tone.mov"), &error));
        QVERIFY2(player->movie(), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(colouredSpots(player) < 10, 8000);
        player->setMovie(video.open(TestEnv::dataPath("silent_testpattern.mov"), &error));
        QVERIFY2(player->movie(), qPrintable(error));
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(colouredSpots(player) > 100, 8000);
    }

    void pictureOnScreenOpenAndCloseManyTimes_data()
    {
        QTest::addColumn<Picture>("picture");
        for (const auto &[kind, picture] : pictures())
            QTest::newRow(kind.mid(2).constData()) << picture;
    }
    void pictureOnScreenOpenAndCloseManyTimes()
    {
        QFETCH(Picture, picture);
        MpvBackend video(MpvHandle::Output::Video, picture);
        for (int i = 0; i < 5; ++i) {
            QWidget window;
            window.resize(320, 240 + MpvPlayer::kControllerHeight);
            QPointer<MoviePlayer> player = video.createPlayer(&window);
            player->widget()->setGeometry(0, 0, 320, 240 + player->controllerHeight());
            QString error;
            player->setMovie(video.open(TestEnv::dataPath("testpattern.mov"), &error));
            QVERIFY2(player->movie(), qPrintable(error));
            if (i % 2)
                window.show(); // a render context is made, then freed with the window
            QVERIFY(pictureOf(player));
            if (i % 2)
                QTRY_VERIFY(pictureReady(player));
            player->play();
            QTest::qWait(100);
            if (i == 3)
                player->setMovie(nullptr); // the core goes first here
        }
    }
};

QUILLET_TEST(TestMpvPlayer)
#include "tst_mpvplayer.moc"
