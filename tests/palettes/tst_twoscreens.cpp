#include "common/TestRegistry.h"

#include "palettes/WindowPlaces.h"
#include "palettes/Wfilm.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/FakeMovie.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Set in the run on two screens.
constexpr const char *kTwoScreensVariable = "QUILLET_TWO_SCREENS";

// Two screens side by side, the right one first in the list the toolkit gives (the platform
// adds them in the order of their names), so that a window on the left one that grows can
// reach over the first screen in the list.
const QRect kRight(1920, 0, 1280, 1024);
const QRect kLeft(0, 0, 1920, 1080);

QByteArray screensConfiguration()
{
    auto screen = [](const char *name, const QRect &r) {
        return QStringLiteral(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5})")
            .arg(QLatin1String(name)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral(R"({"screens": [%1, %2]})").arg(screen("1 right", kRight), screen("2 left", kLeft)).toUtf8();
}

QRect framed(const QWidget *w)
{
    return w->geometry().adjusted(-WindowPlaces::kFrameEdge, -WindowPlaces::kTitleBar, WindowPlaces::kFrameEdge,
                                  WindowPlaces::kFrameEdge);
}

QString describe(const QWidget *w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5").arg(w->windowTitle()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

} // namespace

// The player windows on two screens of different sizes: runs TestPlayersOnTwoScreensDesktop
// again in a second process of this program, on the offscreen platform given two screens.
class TestPlayersOnTwoScreens : public QObject
{
    Q_OBJECT

private slots:
    void onTwoScreens()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString configuration = folder.filePath(QStringLiteral("screens.json"));
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(screensConfiguration());
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuration);
        env.insert(QString::fromLatin1(kTwoScreensVariable), QStringLiteral("1"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("TestPlayersOnTwoScreensDesktop")});
        const bool finished = run.waitForFinished(120000);
        if (!finished)
            run.kill();
        run.waitForFinished();
        const QByteArray output = run.readAll();
        QVERIFY2(finished, output.constData());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("Totals:") && !output.contains("SKIP"), output.constData());
    }
};

// Runs inside TestPlayersOnTwoScreens only (skipped in any other run).
class TestPlayersOnTwoScreensDesktop : public QObject
{
    Q_OBJECT
    FakeMovieBackend m_movies;
    std::unique_ptr<FakeSystemServices> m_system;
    std::unique_ptr<App> m_app;

    std::shared_ptr<Movie> movie(const QSize &picture)
    {
        const QString path = QStringLiteral("/films/%1x%2.mov").arg(picture.width()).arg(picture.height());
        m_movies.addMovie(path, 90000, picture.width(), picture.height());
        return m_movies.open(path, nullptr);
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet(kTwoScreensVariable))
            QSKIP("runs inside TestPlayersOnTwoScreens, on two screens");
        QCOMPARE(WindowPlaces::screenAreas(), (QList<QRect>{kRight, kLeft}));
        MovieBackend::setInstance(&m_movies);
        m_system = std::make_unique<FakeSystemServices>();
        FileTypes1::init();
        m_app = std::make_unique<App>();
        Globales::defaultGlobales();
    }
    void cleanup()
    {
        for (QWidget *w : WindowRegistry::windows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globales::Glo_EmplacementDesFenetres = Globales::defaultEmplacements();
    }
    void cleanupTestCase()
    {
        cleanup();
        m_app.reset();
        m_system.reset();
        MovieBackend::setInstance(nullptr);
    }

    // A player window at a place the user chose is sized for the screen it stands on and kept
    // on that screen, whatever other screen its new size reaches: its whole frame lies there,
    // and its picture is the movie's own size where that screen holds it, else the largest of
    // the movie's shape that it holds.
    void sizedAndPlacedForOneScreen_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("before"); // a movie shown first, or none
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("screen");
        const struct {
            const char *name;
            QPoint at;
            QSize before;
            QSize picture;
            QRect screen;
        } rows[] = {
            {"on the left screen, a large movie", QPoint(1000, 300), QSize(), QSize(1920, 1080), kLeft},
            {"on the left screen, a large movie after a small one", QPoint(1000, 300), QSize(640, 480), QSize(1920, 1080), kLeft},
            {"on the left screen, a small movie", QPoint(1000, 300), QSize(), QSize(640, 480), kLeft},
            {"on the right screen, a large movie", QPoint(2200, 300), QSize(), QSize(1920, 1080), kRight},
        };
        for (const auto &row : rows)
            for (const bool grouped : {true, false})
                QTest::addRow("%s, %s", grouped ? "Viewer" : "Movie", row.name)
                    << grouped << row.at << row.before << row.picture << row.screen;
    }
    void sizedAndPlacedForOneScreen()
    {
        QFETCH(bool, grouped);
        QFETCH(QPoint, at);
        QFETCH(QSize, before);
        QFETCH(QSize, picture);
        QFETCH(QRect, screen);
        const int place = grouped ? Globales::PlaceWregrouper : Globales::PlaceWfilm;
        QWidget *window = grouped ? static_cast<QWidget *>(Wregrouper::instance()) : static_cast<QWidget *>(Wfilm::instance());
        Iplayer *player = grouped ? static_cast<Iplayer *>(Wregrouper::instance()) : static_cast<Iplayer *>(Wfilm::instance());
        MoviePlayer *mp = grouped ? Wregrouper::instance()->MP : Wfilm::instance()->MP;
        QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
        places[place] = at.y();
        places[place + 1] = at.x();
        // The current subtitle's display where the user put it, away from the players.
        places[Globales::PlaceWsoustitrecourant] = 900;
        places[Globales::PlaceWsoustitrecourant + 1] = 2300;
        WindowPlaces::apply(window, place, false, false);
        QCOMPARE(window->geometry().topLeft(), at);
        if (before.isValid()) {
            player->chargerFilm(movie(before));
            QCOMPARE(window->geometry().topLeft(), at);
        }
        player->chargerFilm(movie(picture));

        QVERIFY2(screen.contains(framed(window)), qPrintable(describe(window)));
        QVERIFY2(window->rect().contains(mp->widget()->geometry()), qPrintable(describe(window)));
        // Above and under the picture: the controller, and in the grouped player the time and
        // the subtitle.
        const int chrome = window->height() - mp->widget()->height() + mp->controllerHeight();
        const QSize room(screen.width() - 2 * WindowPlaces::kFrameEdge,
                         screen.height() - WindowPlaces::kTitleBar - WindowPlaces::kFrameEdge - chrome);
        const QSize shown(mp->widget()->width(), mp->widget()->height() - mp->controllerHeight());
        QSize expected = WindowPlaces::fitted(picture, room);
        if (grouped) // never narrower than the longest subtitle line
            expected.setWidth(std::max(expected.width(), Wsoustitrecourant::widthForLongestLine(Wregrouper::kSubtitlePixelSize)));
        QCOMPARE(shown, expected);
        // A window that fits where it stands stays there.
        if (screen.contains(QRect(at, window->size()).adjusted(-WindowPlaces::kFrameEdge, -WindowPlaces::kTitleBar,
                                                               WindowPlaces::kFrameEdge, WindowPlaces::kFrameEdge)))
            QCOMPARE(window->geometry().topLeft(), at);
    }
};

QUILLET_TEST(TestPlayersOnTwoScreens)
QUILLET_TEST(TestPlayersOnTwoScreensDesktop)
#include "tst_twoscreens.moc"
