#include "common/TestRegistry.h"
#include "model/FTime.h"
#include "palettes/Wcompteur.h"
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
#include "table/Wtableau.h"

#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int C = FakeMoviePlayer::kControllerHeight;

void closeAll()
{
    for (QWidget *w : WindowRegistry::windows())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every text fits its label: the time's figures in width and height, two subtitle lines in
// height.
void verifyTimeFits(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
    QVERIFY(metrics.tightBoundingRect(label->text()).height() <= label->height());
}

// The time as drawn: every figure's ink, the comma's tail under the baseline included, lies
// inside the label with a clear row above and under it, so nothing cuts it.
void verifyTimeDrawnWhole(QLabel *label)
{
    const QImage image = label->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY2(top > 0 && bottom >= top && bottom < image.height() - 1,
             qPrintable(QStringLiteral("ink rows %1 to %2 in %3").arg(top).arg(bottom).arg(image.height())));
}

void verifyTwoLinesFit(const QLabel *label)
{
    QVERIFY(QFontMetrics(label->font()).height() * 2 <= label->height());
}

// A line of the longest length a subtitle line may have is shown whole, without a wrap.
bool longestLineFits(const QLabel *label)
{
    const QString line(Globales::Glo_NombreMaximumDeCaracteresParLigne, u'M');
    return QFontMetrics(label->font()).horizontalAdvance(line) <= label->width();
}

// The player windows and the current subtitle's display at places the user chose, for the
// fixture's life.
class UserPlaces
{
public:
    UserPlaces()
    {
        for (int place : {Globales::PlaceWfilm, Globales::PlaceWsoustitrecourant, Globales::PlaceWregrouper})
            Globales::Glo_EmplacementDesFenetres[place] += 10;
    }
    ~UserPlaces() { Globales::Glo_EmplacementDesFenetres = Globales::defaultEmplacements(); }
};

// The picture a player window shows at a place the user chose, for a movie of that picture
// size with `chrome` pixels of the window above and under the picture: the movie's own size
// where the window holds it on the screen with its frame, else the largest picture of the
// movie's shape that it holds.
QSize expectedAtUserPlace(const QSize &movie, int chrome)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int roomWidth = screen.width() - 2 * WindowPlaces::kFrameEdge;
    const int roomHeight = screen.height() - WindowPlaces::kTitleBar - WindowPlaces::kFrameEdge - chrome;
    QSize picture = movie;
    if (movie.width() > roomWidth || movie.height() > roomHeight) {
        const double scale = std::min(double(roomWidth) / movie.width(), double(roomHeight) / movie.height());
        picture = QSize(int(movie.width() * scale), int(movie.height() * scale));
    }
    return picture;
}

// Sizes equal but for the pixel that rounding the picture's scale may take.
bool nearly(const QSize &a, const QSize &b)
{
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

} // namespace

// The player windows and the display palettes on the fake movie backend.
class TestPlayerWindows : public QObject
{
    Q_OBJECT
    FakeMovieBackend m_movies;
    std::unique_ptr<FakeSystemServices> m_system;
    std::unique_ptr<App> m_app;

    std::shared_ptr<Movie> movie(int width, int height)
    {
        const QString path = QStringLiteral("/films/%1x%2.mov").arg(width).arg(height);
        m_movies.addMovie(path, 90000, width, height);
        return m_movies.open(path, nullptr);
    }

private slots:
    void initTestCase()
    {
        MovieBackend::setInstance(&m_movies);
        m_system = std::make_unique<FakeSystemServices>();
        FileTypes1::init();
        m_app = std::make_unique<App>();
        Globales::defaultGlobales();
    }
    void cleanup()
    {
        closeAll();
        Globales::Glo_EmplacementDesFenetres = Globales::defaultEmplacements();
    }
    void cleanupTestCase()
    {
        closeAll();
        m_app.reset();
        m_system.reset();
        MovieBackend::setInstance(nullptr);
    }

    void layoutBeforeAnyMovie()
    {
        Wfilm *film = Wfilm::instance();
        Wregrouper *group = Wregrouper::instance();
        Wcompteur *meter = Wcompteur::instance();
        Wsoustitrecourant *current = Wsoustitrecourant::instance();
        QCOMPARE(film->size(), QSize(383, 256));
        QCOMPARE(film->MP->widget()->geometry(), QRect(0, 0, 264, 186));
        QCOMPARE(group->size(), QSize(659, 302));
        QCOMPARE(group->STtime->geometry(), QRect(0, 8, 659, 37));
        QCOMPARE(group->MP->widget()->geometry(), QRect(0, 57, 659, 186));
        QCOMPARE(group->STst->geometry(), QRect(0, 245, 659, 53));
        QCOMPARE(meter->size(), QSize(391, 65));
        QCOMPARE(meter->STtime->geometry(), QRect(20, 14, 351, 37));
        QCOMPARE(current->size(), QSize(834, 78));
        QCOMPARE(current->STst->geometry(), QRect(8, 7, 818, 64));
        QCOMPARE(group->STtime->text(), QStringLiteral("00:00:00,000"));
        QCOMPARE(meter->STtime->text(), QStringLiteral("00:00:00,000"));
        QVERIFY(group->STst->text().isEmpty());
        QVERIFY(current->STst->text().isEmpty());
        QCOMPARE(film->windowTitle(), QStringLiteral("Movie"));
        QCOMPARE(group->windowTitle(), QStringLiteral("Viewer"));
        QCOMPARE(meter->windowTitle(), QStringLiteral("Meter"));
        QCOMPARE(current->windowTitle(), QStringLiteral("Subtitles"));
        verifyTimeFits(group->STtime);
        verifyTimeFits(meter->STtime);
        verifyTimeDrawnWhole(group->STtime);
        verifyTimeDrawnWhole(meter->STtime);
        verifyTwoLinesFit(group->STst);
        verifyTwoLinesFit(current->STst);
    }

    void chargerFilmSizesAroundTheMovie_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("640x480") << 640 << 480;
        QTest::newRow("320x240") << 320 << 240;
        QTest::newRow("wide") << 1280 << 544;
        QTest::newRow("upright") << 360 << 640;
        QTest::newRow("upright 720x1280") << 720 << 1280;
        QTest::newRow("larger than any screen") << 16000 << 9000;
        QTest::newRow("taller than any screen") << 100 << 9000;
    }
    // At places the user chose, the windows take the movie's own size where they hold it on
    // the screen; a larger movie is made smaller, keeping its aspect, so that the whole window,
    // its controller and the subtitle under the picture lie on the screen.
    void chargerFilmSizesAroundTheMovie()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const UserPlaces moved;
        Wfilm *film = Wfilm::instance();
        Wregrouper *group = Wregrouper::instance();
        group->changeTime(FTime(0, 1, 2, 345));
        group->afficherSousTitre(QStringLiteral("Kept"));
        const auto first = movie(width, height);
        const auto second = movie(width, height);
        film->chargerFilm(first);
        group->chargerFilm(second);

        QCOMPARE(film->MP->movie(), first);
        QCOMPARE(group->MP->movie(), second);
        // The movie window never smaller than the smallest a window may be.
        const QSize filmPicture = expectedAtUserPlace(QSize(width, height), C);
        const QSize player = film->MP->widget()->size();
        QVERIFY2(nearly(player, filmPicture + QSize(0, C)), qPrintable(QStringLiteral("%1x%2").arg(player.width()).arg(player.height())));
        QCOMPARE(film->MP->widget()->pos(), QPoint(0, 0));
        QCOMPARE(film->size(), QSize(std::max(player.width(), 64), std::max(player.height(), 64)));
        // The grouped player is never narrower than the longest subtitle line: a narrow
        // picture gets bars beside it.
        const QSize groupPicture = expectedAtUserPlace(QSize(width, height), C + 122);
        const int grouped = std::max(groupPicture.width(), Wsoustitrecourant::widthForLongestLine(24));
        QVERIFY2(nearly(group->size(), QSize(grouped, groupPicture.height() + C + 122)),
                 qPrintable(QStringLiteral("%1x%2").arg(group->width()).arg(group->height())));
        const int shown = group->height() - 122 - C;
        QCOMPARE(group->MP->widget()->geometry(), QRect(0, 53, group->width(), shown + C));
        QCOMPARE(group->STtime->geometry(), QRect(0, 8, group->width(), 37));
        QCOMPARE(group->STst->geometry(), QRect(0, shown + C + 65, group->width(), 53));
        // Both windows whole on the screen, with the room of their frames.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QWidget *w : {static_cast<QWidget *>(film), static_cast<QWidget *>(group)}) {
            const QRect framed = w->geometry().adjusted(-WindowPlaces::kFrameEdge, -WindowPlaces::kTitleBar,
                                                        WindowPlaces::kFrameEdge, WindowPlaces::kFrameEdge);
            QVERIFY2(screen.contains(framed), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(w->metaObject()->className())
                                                             .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        }
        QVERIFY(longestLineFits(group->STst));
        QCOMPARE(group->STtime->text(), QStringLiteral("00:01:02,345"));
        QCOMPARE(group->STst->text(), QStringLiteral("Kept"));
        verifyTimeFits(group->STtime);
        verifyTimeDrawnWhole(group->STtime);
        verifyTwoLinesFit(group->STst);
    }

    // Sound without a picture: the controller bar keeps the player's width in the layout,
    // so it can still be seen and used.
    void soundWithoutPictureKeepsTheController()
    {
        const UserPlaces moved;
        Wfilm *film = Wfilm::instance();
        Wregrouper *group = Wregrouper::instance();
        film->chargerFilm(movie(0, 0));
        group->chargerFilm(movie(0, 0));
        QCOMPARE(film->MP->widget()->geometry(), QRect(0, 0, 264, C));
        QCOMPARE(film->size(), QSize(264, 64));
        QCOMPARE(group->MP->widget()->geometry(), QRect(0, 53, 659, C));
        QCOMPARE(group->size(), QSize(659, C + 122));
        QCOMPARE(group->STst->geometry(), QRect(0, C + 65, 659, 53));
    }

    // At the first-start places the players stay inside the room the screen leaves them, so
    // they cover none of the palettes around it: a movie that fits is shown at its own size, a
    // larger one smaller with its aspect, the separate movie window leaving room for the
    // current subtitle under it; the grouped player is as wide as the longest subtitle line
    // as far as the room allows, whatever the movie's shape.
    void chargerFilmAtFirstPlacesFitsTheRoom_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("small") << QSize(320, 240);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("upright 720x1280") << QSize(720, 1280);
        QTest::newRow("sound alone") << QSize(0, 0);
    }
    void chargerFilmAtFirstPlacesFitsTheRoom()
    {
        QFETCH(QSize, picture);
        const QRect corner = WindowPlaces::playersCorner();
        Wfilm *film = Wfilm::instance();
        Wregrouper *group = Wregrouper::instance();
        film->chargerFilm(movie(picture.width(), picture.height()));
        group->chargerFilm(movie(picture.width(), picture.height()));

        QVERIFY(group->width() <= corner.width() && group->height() <= corner.height());
        const int filmTop = Globales::Glo_EmplacementDesFenetres[Globales::PlaceWfilm];
        QVERIFY(film->width() <= corner.width());
        QVERIFY(filmTop + film->height() + 4 + 24 + 78 <= corner.bottom() + 1);
        // The picture: its own size when the window holds it, else its aspect to the pixel.
        for (const QWidget *player : {group->MP->widget(), film->MP->widget()}) {
            const QSize shown(player->width(), player->height() - C);
            if (picture.height() == 0)
                continue;
            const bool whole = shown.height() == picture.height();
            QVERIFY2(whole || (shown.height() < picture.height()
                               && std::abs(shown.height() * picture.width() / picture.height()
                                           - std::min(shown.width(), picture.width() * shown.height() / picture.height())) <= 1),
                     qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        }
        const int longest = Wsoustitrecourant::widthForLongestLine(24);
        QCOMPARE(group->width() >= longest, corner.width() >= longest);
        if (corner.width() >= longest)
            QVERIFY(longestLineFits(group->STst));
        verifyTimeFits(group->STtime);
        verifyTwoLinesFit(group->STst);
    }

    // The room grows with the screen: on a large one a 720p movie plays at its own size in
    // the grouped player, the longest subtitle line whole under it.
    void largeScreenGivesTheMovieItsSize()
    {
        const QRect screen(0, 0, 2560, 1440);
        const QRect corner = WindowPlaces::playersCorner(screen);
        QVERIFY(corner.width() >= 1280 && corner.height() >= 720 + C + 122);
        QCOMPARE(WindowPlaces::fitted(QSize(1280, 720), QSize(corner.width(), corner.height() - C - 122)), QSize(1280, 720));
        QVERIFY(corner.width() >= Wsoustitrecourant::widthForLongestLine(24));
    }

    // At its first-start place the current subtitle's display stands under the movie window,
    // as wide as the longest line needs and the room allows.
    void currentSubtitleUnderTheMovie()
    {
        Wfilm *film = Wfilm::instance();
        film->chargerFilm(movie(1280, 720));
        film->show();
        Wsoustitrecourant *current = Wsoustitrecourant::instance();
        current->show();
        const QRect corner = WindowPlaces::playersCorner();
        const int width = std::min(834, corner.right() + 1 - film->geometry().left());
        QTRY_COMPARE(current->geometry(), QRect(film->geometry().left(), film->geometry().bottom() + 1 + 4 + 24, width, 78));
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, Globales::defaultEmplacements());
    }

    // At its first-start place under a movie window the user moved, the display keeps the
    // width it needs for two of the longest lines as far as the screen allows: the players'
    // room of the first start narrows it only while the movie window stands there.
    void currentSubtitleUnderAMovedMovieKeepsItsWidth()
    {
        Globales::Glo_EmplacementDesFenetres[Globales::PlaceWfilm] += 10;
        Wfilm *film = Wfilm::instance();
        Wsoustitrecourant *current = Wsoustitrecourant::instance();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect corner = WindowPlaces::playersCorner();
        // Near the right of the players' room, a small movie.
        const int left = corner.right() - 250;
        WindowPlaces::place(film, left, 100, 200, 150);
        film->chargerFilm(movie(160, 120));
        QCOMPARE(film->geometry().left(), left);
        const int layout = std::max(Wsoustitrecourant::kLayoutSize.width(),
                                    Wsoustitrecourant::widthForLongestLine(Wsoustitrecourant::kPixelSize) + 16);
        QCOMPARE(current->width(), std::min(layout, screen.width()));
        QCOMPARE(current->geometry().top(), film->geometry().bottom() + 1 + WindowPlaces::kFrameEdge + WindowPlaces::kTitleBar);
        QVERIFY(screen.contains(current->geometry()));
    }

    // At a place the user chose, the current subtitle's display keeps its place and size where
    // the movie window leaves it clear; where the movie window would cover it, the display
    // stands under the movie window with its size, the movie window smaller if it must, so
    // that the subtitle can be seen.
    void currentSubtitleAtUserPlaceNeverCovered_data()
    {
        QTest::addColumn<QPoint>("display");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("kept");
        QTest::newRow("clear of a small movie") << QPoint(300, 500) << QSize(320, 240) << true;
        QTest::newRow("under a small movie's window") << QPoint(100, 100) << QSize(320, 240) << false;
        QTest::newRow("under a movie larger than the screen") << QPoint(300, 500) << QSize(1280, 720) << false;
    }
    void currentSubtitleAtUserPlaceNeverCovered()
    {
        QFETCH(QPoint, display);
        QFETCH(QSize, picture);
        QFETCH(bool, kept);
        const UserPlaces moved;
        Wsoustitrecourant *current = Wsoustitrecourant::instance();
        WindowPlaces::place(current, display.x(), display.y(), 834, 78); // brought onto the screen
        const QRect placed = current->geometry();
        Wfilm *film = Wfilm::instance();
        film->chargerFilm(movie(picture.width(), picture.height()));
        auto framed = [](const QWidget *w) {
            return w->geometry().adjusted(-WindowPlaces::kFrameEdge, -WindowPlaces::kTitleBar, WindowPlaces::kFrameEdge,
                                          WindowPlaces::kFrameEdge);
        };
        const QString where = QStringLiteral("movie at %1,%2 %3x%4, subtitles at %5,%6 %7x%8")
                                  .arg(film->geometry().x()).arg(film->geometry().y()).arg(film->width()).arg(film->height())
                                  .arg(current->geometry().x()).arg(current->geometry().y()).arg(current->width())
                                  .arg(current->height());
        QVERIFY2(!framed(current).intersects(framed(film)), qPrintable(where));
        QVERIFY2((current->geometry() == placed) == kept, qPrintable(where));
        QCOMPARE(current->size(), placed.size());
        if (!kept)
            QCOMPARE(current->geometry().top(), film->geometry().bottom() + 1 + WindowPlaces::kFrameEdge + WindowPlaces::kTitleBar);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(current->geometry()) && screen.contains(framed(film)), qPrintable(where));
        QVERIFY(longestLineFits(current->STst));
        QCOMPARE(Globales::Glo_EmplacementDesFenetres[Globales::PlaceWsoustitrecourant],
                 Globales::defaultEmplacements()[Globales::PlaceWsoustitrecourant] + 10);
    }

    void displaysShowWhatTheyAreGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << QStringLiteral("Hello");
        QTest::newRow("two lines") << QStringLiteral("First line\nsecond line");
        QTest::newRow("markup kept as typed") << QStringLiteral("<i>Whisper</i>");
    }
    void displaysShowWhatTheyAreGiven()
    {
        QFETCH(QString, text);
        Wsoustitrecourant *current = Wsoustitrecourant::instance();
        Wregrouper *group = Wregrouper::instance();
        Wcompteur *meter = Wcompteur::instance();
        for (Iaffichagesoustitre *display : {static_cast<Iaffichagesoustitre *>(current),
                                             static_cast<Iaffichagesoustitre *>(group)})
            display->afficherSousTitre(text);
        QCOMPARE(current->STst->text(), text);
        QCOMPARE(group->STst->text(), text);
        QCOMPARE(current->STst->textFormat(), Qt::PlainText);
        meter->changeTime(FTime(1, 2, 3, 4));
        group->changeTime(FTime(25, 0, 0, 999));
        QCOMPARE(meter->STtime->text(), QStringLiteral("01:02:03,004"));
        QCOMPARE(group->STtime->text(), QStringLiteral("25:00:00,999"));
        current->effacerSousTitre();
        group->effacerSousTitre();
        QVERIFY(current->STst->text().isEmpty());
        QVERIFY(group->STst->text().isEmpty());
    }

    void currentSubtitleFollowsItsWindowSize()
    {
        Wsoustitrecourant *current = Wsoustitrecourant::instance();
        current->show();
        QVERIFY(QTest::qWaitForWindowExposed(current));
        current->resize(500, 120);
        QTRY_COMPARE(current->STst->geometry(), QRect(8, 7, 484, 106));
        verifyTwoLinesFit(current->STst);
    }

    void playAndStopReachTheApplication()
    {
        Wfilm *film = Wfilm::instance();
        Wregrouper *group = Wregrouper::instance();
        film->chargerFilm(movie(320, 240));
        group->chargerFilm(movie(320, 240));
        for (MoviePlayer *player : {film->MP, group->MP}) {
            auto *fake = static_cast<FakeMoviePlayer *>(player);
            fake->simulateControllerToggle();
            QVERIFY(m_app->isPlaying());
            fake->simulateEnd();
            QVERIFY(!m_app->isPlaying());
        }
        group->Play();
        QVERIFY(group->MP->isPlaying());
        QVERIFY(m_app->isPlaying());
        group->Stop();
        QVERIFY(!m_app->isPlaying());
    }

    void keysGoToTheApplicationUnhandled_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("movie window") << 0;
        QTest::newRow("grouped player") << 1;
    }
    void keysGoToTheApplicationUnhandled()
    {
        QFETCH(int, window);
        QWidget *w = window == 0 ? static_cast<QWidget *>(Wfilm::instance())
                                 : static_cast<QWidget *>(Wregrouper::instance());
        // The down arrow held with no next subtitle: the application's next-subtitle beeps.
        Wtableau::instance()->NextST = -1;
        m_system->keysDown = {125};
        const int beeps = m_system->beeps;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        m_system->keysDown.clear();
        QCOMPARE(m_system->beeps, beeps + 1);
        QVERIFY(!press.isAccepted());
    }

    void userMovesAreStored_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("entry");
        QTest::newRow("Wfilm") << 0 << 2;
        QTest::newRow("Wsoustitrecourant") << 1 << 4;
        QTest::newRow("Wcompteur") << 2 << 6;
        QTest::newRow("Wregrouper") << 3 << 14;
    }
    void userMovesAreStored()
    {
        QFETCH(int, window);
        QFETCH(int, entry);
        const std::function<QWidget *()> windows[] = {
            [] { return Wfilm::instance(); }, [] { return Wsoustitrecourant::instance(); },
            [] { return Wcompteur::instance(); }, [] { return Wregrouper::instance(); }};
        QWidget *w = windows[window]();
        QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
        w->move(100, 90); // placed by code before showing: not stored
        places[entry] = places[entry + 1] = -1;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(places[entry], -1);
        w->windowHandle()->setPosition(130, 140); // as the window system reports a drag
        QTRY_COMPARE(places[entry], w->geometry().top());
        QCOMPARE(places[entry + 1], w->geometry().left());
        QCOMPARE(places[entry + 1], 130);

        if (auto *film = qobject_cast<Wfilm *>(w)) {
            places[entry] = places[entry + 1] = -1;
            film->chargerFilm(movie(200, 100)); // sizing is no move
            QTest::qWait(20);
            QCOMPARE(places[entry], -1);
        }
    }
};

QUILLET_TEST(TestPlayerWindows)
#include "tst_playerwindows.moc"
