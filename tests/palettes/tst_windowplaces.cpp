#include "common/TestRegistry.h"

#include "palettes/WindowPlaces.h"
#include "model/Localizables.h"
#include "settings/Globales.h"

#include <QtTest>

#include <climits>

using WindowPlaces::kTitleBar;

// Stored window places brought onto the screens: the user's places that can be reached come
// back exactly; the others, and sizes larger than the screen, are brought inside.
class TestWindowPlaces : public QObject
{
    Q_OBJECT
private slots:
    // The settings a start gives, the longest subtitle line among them.
    void initTestCase() { Globales::defaultGlobales(); }

    void onScreen_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("stored"); // left, top, width, height as the entries hold them
        QTest::addColumn<QRect>("shown");
        const QList<QRect> one{QRect(0, 0, 1280, 800)};
        const QList<QRect> two{QRect(0, 0, 1280, 800), QRect(1280, 200, 1024, 768)};

        QTest::newRow("reachable place kept") << one << QRect(300, 200, 400, 300) << QRect(300, 200, 400, 300);
        QTest::newRow("partly off the right, moved in whole")
            << one << QRect(1200, 100, 300, 200) << QRect(980, 100, 300, 200);
        QTest::newRow("a movie's size from a stored place, moved in whole")
            << one << QRect(641, 450, 1280, 740) << QRect(0, 60, 1280, 740);
        QTest::newRow("the wide display off the right edge")
            << one << QRect(600, 500, 834, 78) << QRect(446, 500, 834, 78);
        QTest::newRow("title bar just on screen") << one << QRect(0, kTitleBar, 100, 100) << QRect(0, kTitleBar, 100, 100);
        QTest::newRow("title bar above the top") << one << QRect(40, 5, 200, 100) << QRect(40, kTitleBar, 200, 100);
        QTest::newRow("below the bottom") << one << QRect(40, 900, 200, 100) << QRect(40, 700, 200, 100);
        QTest::newRow("left of the screen") << one << QRect(-500, 300, 200, 100) << QRect(0, 300, 200, 100);
        QTest::newRow("only a sliver on screen") << one << QRect(-190, 300, 200, 100) << QRect(0, 300, 200, 100);
        QTest::newRow("larger than the screen")
            << one << QRect(100, 100, 2000, 1000) << QRect(0, kTitleBar, 1280, 800 - kTitleBar);
        QTest::newRow("every entry at the largest integer")
            << one << QRect() << QRect(0, kTitleBar, 1280, 800 - kTitleBar);
        QTest::newRow("every entry at the smallest integer") << one << QRect() << QRect(0, kTitleBar, 1, 1);
        QTest::newRow("on the second screen kept") << two << QRect(1500, 400, 300, 200) << QRect(1500, 400, 300, 200);
        QTest::newRow("above the second screen, brought into it")
            << two << QRect(1500, 100, 300, 200) << QRect(1500, 200 + kTitleBar, 300, 200);
        QTest::newRow("an unplugged third screen, into the nearest")
            << two << QRect(2400, 500, 300, 200) << QRect(2004, 500, 300, 200);
    }

    void onScreen()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, stored);
        QFETCH(QRect, shown);
        // QRect cannot hold the extreme places: those rows give them here.
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        int left = stored.x(), top = stored.y(), width = stored.width(), height = stored.height();
        if (row.contains("largest"))
            left = top = width = height = INT_MAX;
        else if (row.contains("smallest"))
            left = top = width = height = INT_MIN;
        QCOMPARE(WindowPlaces::onScreen(left, top, width, height, screens), shown);
    }

    // The first-start places on the screens users have: the windows right of and under the
    // players keep to the screen's right and bottom edges, every one of them whole on the
    // screen with its frame, none over another or over the players' room, and the players get
    // the rest, never less than the subtitles need.
    //
    // Which arrangement a screen gets follows from the width of the subtitle font, that is from
    // the fonts installed: each row gives the room the players have beside the table, and the
    // narrow arrangement is expected where the subtitles need more.
    void firstStartPlacesFitTheScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("beside"); // the players' room beside the table
        QTest::addColumn<int>("height"); // the players' room's height, in either arrangement
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << 388 << 385;
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << 474 << 353;
        QTest::newRow("1440x900") << QRect(0, 0, 1440, 900) << 548 << 485;
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 1028 << 665;
        QTest::newRow("2560x1440") << QRect(0, 0, 2560, 1440) << 1668 << 1025;
    }
    void firstStartPlacesFitTheScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(int, beside);
        QFETCH(int, height);
        using G = Globales;
        const QList<int32_t> &d = G::defaultEmplacements();
        G::Glo_EmplacementDesFenetres = d; // the first start
        // The narrow arrangement exactly when the subtitles are wider than the room beside.
        QVERIFY(!WindowPlaces::narrowArrangement(screen, beside));
        QVERIFY(WindowPlaces::narrowArrangement(screen, beside + 1));
        const bool narrow = WindowPlaces::subtitleRoom() > beside;
        QCOMPARE(WindowPlaces::narrowArrangement(screen, WindowPlaces::subtitleRoom()), narrow);
        // The narrow arrangement's room is as wide as the subtitles, and at least as wide as the
        // text view and the Controls palette side by side under it.
        const QRect room = WindowPlaces::playersCorner(screen);
        QCOMPARE(room.size(), QSize(narrow ? std::max(WindowPlaces::subtitleRoom(), 330 + 8 + 310) : beside, height));
        QVERIFY(room.width() >= WindowPlaces::subtitleRoom());
        // Client sizes of the windows in the layout; the first start gives the stored ones
        // their growth.
        struct Window {
            int place;
            QSize size;
        };
        const int calcWidth = std::max(121, WindowPlaces::widthForTitle(Localizables::Loc_Calculatrice()));
        const Window windows[] = {{G::PlaceWtableau, QSize(352, 380)},  {G::PlaceWsearchreplace, QSize(270, 380)},
                                  {G::PlaceWposition, QSize(684, 78)},  {G::PlaceWmodification, QSize(631, 108)},
                                  {G::PlaceWtexte, QSize(680, 110)},    {G::PlaceWinformations, QSize(341, 167)},
                                  {G::PlaceWcontroles, QSize(310, 110)}, {G::PlaceWcalc, QSize(calcWidth, 132)},
                                  {G::PlaceWboutons, QSize(173, 250)}};
        // The players' room holds the players with their title bars.
        QList<QPair<int, QRect>> placed{{G::PlaceWregrouper, room.adjusted(0, -WindowPlaces::kTitleBar, 0, 0)}};
        for (const Window &w : windows) {
            const QPoint shift = WindowPlaces::firstPlaceShift(w.place, screen);
            const QSize size = w.size + WindowPlaces::firstPlaceGrowth(w.place, screen);
            const QRect client(QPoint(d[w.place + 1], d[w.place]) + shift, size);
            const QRect framed = client.adjusted(-WindowPlaces::kFrameEdge, -WindowPlaces::kTitleBar,
                                                 WindowPlaces::kFrameEdge, WindowPlaces::kFrameEdge);
            const QString where = QStringLiteral("place %1 at %2,%3 %4x%5").arg(w.place).arg(client.x()).arg(client.y())
                                      .arg(client.width()).arg(client.height());
            // No narrower or lower than the window allows.
            QVERIFY2(size.width() >= 64 && size.height() >= 64, qPrintable(where));
            // No two windows overlap, title bars included. The palette column's foot stands
            // right under the actions palette, a little closer than this title bar's room (the
            // road checks them with real frames), and nowhere over its buttons.
            const QRect titled = client.adjusted(0, -WindowPlaces::kTitleBar, 0, 0);
            for (const auto &[other, otherTitled] : placed) {
                const bool column = ((w.place == G::PlaceWcalc && other == G::PlaceWboutons)
                                     || (w.place == G::PlaceWboutons && other == G::PlaceWcalc))
                                    && titled.intersected(otherTitled).height() <= 2;
                QVERIFY2(column || !titled.intersects(otherTitled),
                         qPrintable(QStringLiteral("%1 and place %2").arg(where).arg(other)));
            }
            placed.append({w.place, titled});
            // The palette column stands at the screen's left edge, its frame's edge beyond it.
            QVERIFY2(framed.top() >= screen.top() && framed.right() <= screen.right() && framed.bottom() <= screen.bottom(),
                     qPrintable(where));
        }
        // The windows that the narrow arrangement narrows keep what their controls need.
        if (narrow) {
            QVERIFY(d[G::PlaceWmodification + 3] + WindowPlaces::firstPlaceGrowth(G::PlaceWmodification, screen).width() >= 586);
            QVERIFY(d[G::PlaceWsearchreplace + 3] + WindowPlaces::firstPlaceGrowth(G::PlaceWsearchreplace, screen).width() >= 258);
            QVERIFY(d[G::PlaceWsearchreplace + 2] + WindowPlaces::firstPlaceGrowth(G::PlaceWsearchreplace, screen).height() >= 320);
            QVERIFY(d[G::PlaceWinformations + 3] + WindowPlaces::firstPlaceGrowth(G::PlaceWinformations, screen).width() >= 341);
            QVERIFY(d[G::PlaceWposition + 2] + WindowPlaces::firstPlaceGrowth(G::PlaceWposition, screen).width() >= 325);
        }
    }

    // A size the user gave is kept at the first-start place: only the sizes still at their
    // layout value take the screen's.
    void userSizeKeptAtFirstPlace()
    {
        using G = Globales;
        const QRect screen(0, 0, 1280, 800);
        G::Glo_EmplacementDesFenetres = G::defaultEmplacements();
        G::Glo_EmplacementDesFenetres[G::PlaceWtableau + 3] += 40; // the width only
        const QSize growth = WindowPlaces::firstPlaceGrowth(G::PlaceWtableau, screen);
        QCOMPARE(growth.width(), 0);
        QVERIFY(growth.height() != 0);
        G::Glo_EmplacementDesFenetres[G::PlaceWposition + 2] += 40;
        QCOMPARE(WindowPlaces::firstPlaceGrowth(G::PlaceWposition, screen), QSize(0, 0));
        G::Glo_EmplacementDesFenetres = G::defaultEmplacements();
    }

    // A picture made to fit a room keeps its aspect, to the pixel below.
    void fitted_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("fits, unchanged") << QSize(320, 240) << QSize(388, 247) << QSize(320, 240);
        QTest::newRow("exactly the room") << QSize(388, 247) << QSize(388, 247) << QSize(388, 247);
        QTest::newRow("wider than the room") << QSize(1920, 1080) << QSize(388, 247) << QSize(388, 218);
        QTest::newRow("taller than the room") << QSize(720, 1280) << QSize(388, 247) << QSize(138, 247);
        QTest::newRow("only too tall") << QSize(320, 240) << QSize(388, 170) << QSize(226, 170);
        QTest::newRow("no height, too wide") << QSize(659, 0) << QSize(388, 247) << QSize(388, 0);
        QTest::newRow("a line of a picture") << QSize(4000, 1) << QSize(388, 247) << QSize(388, 1);
        QTest::newRow("the largest picture") << QSize(INT_MAX, INT_MAX) << QSize(388, 247) << QSize(247, 247);
        QTest::newRow("no room") << QSize(320, 240) << QSize(-5, 0) << QSize(1, 1);
    }

    void fitted()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, room);
        QFETCH(QSize, shown);
        QCOMPARE(WindowPlaces::fitted(picture, room), shown);
    }
};

QUILLET_TEST(TestWindowPlaces)
#include "tst_windowplaces.moc"
