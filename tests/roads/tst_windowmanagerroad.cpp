#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/OpenboxDesktop.h"
#include "roads/RoadsProgram.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "editor/Wremarques2.h"
#include "operations/Wappend.h"
#include "operations/Wcalc.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Wfilm.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "palettes/Wtexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include <xcb/xcb.h>

namespace {

constexpr const char *kRoadVariable = "QUILLET_WM_ROAD";
// The size of the road's screen, "WIDTHxHEIGHT".
constexpr const char *kScreenVariable = "QUILLET_WM_SCREEN";
// Where the desktop's screenshots go, when set: first start, every palette shown with the
// grouped player and with the separate players, for each movie size.
constexpr const char *kShotsVariable = "QUILLET_SCREENSHOTS";

// The program's windows on screen (dialogs aside), by class name.
QMap<QString, QWidget *> shownWindows()
{
    QMap<QString, QWidget *> out;
    for (QWidget *w : WindowRegistry::windows())
        if (w && w->isVisible() && !qobject_cast<QDialog *>(w))
            out.insert(QString::fromLatin1(w->metaObject()->className()), w);
    return out;
}

// Where a window stands on the X server: its client area, and the frame the window manager
// put around it (the client's ancestor just under the root window; the client itself while no
// window manager frames it). Read from the server: the toolkit learns a frame only when the
// window manager moves or resizes the window, and keeps one that it measured while the window
// manager was still building it.
struct OnServer {
    QRect client;
    QRect frame;
    bool framed() const { return frame != client && frame.contains(client); }
    bool operator==(const OnServer &) const = default;
};

template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XReply<Reply> xReply(Reply *reply)
{
    return XReply<Reply>(reply, &std::free);
}

// The window manager's frame of a window (the client's ancestor just under the root), and the
// root's children from the bottom of the stack to its top.
xcb_window_t topOnServer(xcb_connection_t *c, xcb_window_t top, xcb_window_t *root);

OnServer onServer(const QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const xcb_window_t client = xcb_window_t(w->winId());
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_window_t top = client;
    for (;;) {
        const auto tree = xReply(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
        if (!tree)
            return {};
        root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        top = tree->parent;
    }
    const auto inner = xReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr));
    const auto outer = xReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
    const auto at = xReply(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, root, 0, 0), nullptr));
    if (!inner || !outer || !at)
        return {};
    const int border = 2 * outer->border_width;
    return {QRect(at->dst_x, at->dst_y, inner->width, inner->height),
            QRect(outer->x, outer->y, outer->width + border, outer->height + border)};
}

// Waits until the window manager has framed the windows and they hold still: each stands in a
// frame of its own on the X server, where the toolkit has it, and nothing has moved for 400 ms.
// A loaded machine may take its time; the wait ends as soon as all is settled.
// Whether the first window's frame stands above the second's in the window manager's stack.
bool stackedAbove(const QWidget *upper, const QWidget *lower)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    xcb_window_t root = XCB_WINDOW_NONE;
    const xcb_window_t a = topOnServer(c, xcb_window_t(upper->winId()), &root);
    const xcb_window_t b = topOnServer(c, xcb_window_t(lower->winId()), &root);
    const auto tree = xReply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int rankA = -1, rankB = -1;
    for (int i = 0; i < count; ++i) {
        if (children[i] == a)
            rankA = i;
        if (children[i] == b)
            rankB = i;
    }
    return rankA >= 0 && rankB >= 0 && rankA > rankB;
}

xcb_window_t topOnServer(xcb_connection_t *c, xcb_window_t top, xcb_window_t *root)
{
    for (;;) {
        const auto tree = xReply(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        *root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return top;
        top = tree->parent;
    }
}

// A window that another may cover wholly gets no exposure to wait for: `exposed` false waits
// for the frames alone.
void settle(const QList<QWidget *> &windows, bool exposed = true)
{
    // A loaded machine (the other tests running beside) can take the window manager well
    // past the usual few seconds: both waits allow the same two minutes.
    const QDeadlineTimer deadline(120000);
    for (QWidget *w : windows)
        QVERIFY(!exposed || QTest::qWaitForWindowExposed(w, int(std::max<qint64>(1, deadline.remainingTime()))));
    constexpr int kStill = 4; // readings 100 ms apart
    QList<OnServer> last;
    QString unsettled;
    int still = 0;
    while (still < kStill) {
        QVERIFY2(!deadline.hasExpired(), qPrintable(QStringLiteral("unsettled: ") + unsettled));
        QTest::qWait(100);
        QList<OnServer> now;
        QStringList wrong;
        for (const QWidget *w : windows) {
            const OnServer s = onServer(w);
            const QRect g = w->geometry();
            now.append(s);
            const QString name = QString::fromLatin1(w->metaObject()->className());
            if (!s.framed())
                wrong << name + QStringLiteral(" not framed");
            else if (s.client != g)
                wrong << QStringLiteral("%1 at %2,%3 %4x%5, on the server %6,%7 %8x%9")
                             .arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                             .arg(s.client.x()).arg(s.client.y()).arg(s.client.width()).arg(s.client.height());
        }
        unsettled = wrong.isEmpty() && now != last ? QStringLiteral("still moving") : wrong.join(QStringLiteral("; "));
        still = wrong.isEmpty() && now == last ? still + 1 : 0;
        last = now;
    }
}

void settle() { settle(shownWindows().values()); }

// A subtitle of two lines of the longest length a line may have, in words as subtitles are.
QString longestSubtitle()
{
    const int length = Globales::Glo_NombreMaximumDeCaracteresParLigne;
    QString line;
    while (line.size() < length)
        line += line.isEmpty() ? QStringLiteral("Wow") : QStringLiteral(" MMWW");
    line.truncate(length);
    return line + QLatin1Char('\n') + line;
}

// Whether a label shows a subtitle whole: each of its lines on one line of the label, none
// wrapped, and all of them inside it.
bool showsWhole(const QLabel *label, const QString &text)
{
    const QFontMetrics metrics(label->font());
    const QRect inside = label->contentsRect();
    const QRect needed = metrics.boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, text);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    return needed.width() <= inside.width() && needed.height() < (lines + 1) * metrics.lineSpacing()
           && lines * metrics.height() <= inside.height();
}

// The windows' frames, as the X server has them.
QMap<QString, QRect> frames(const QMap<QString, QWidget *> &windows)
{
    QMap<QString, QRect> out;
    for (auto it = windows.begin(); it != windows.end(); ++it)
        out.insert(it.key(), onServer(it.value()).frame);
    return out;
}

void shot(const QString &name)
{
    const QString folder = qEnvironmentVariable(kShotsVariable);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + ".png"));
}

QString describe(const QMap<QString, QWidget *> &windows)
{
    QStringList out;
    const QMap<QString, QRect> framed = frames(windows);
    for (auto it = framed.begin(); it != framed.end(); ++it) {
        const QRect f = it.value();
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(it.key()).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
    }
    return out.join(QStringLiteral("; "));
}

// The client places of the manager and the actions palette, the windows a start shows.
QList<QRect> startPlaces()
{
    return {Wpalettes::existing()->geometry(), Wboutons::existing()->geometry()};
}

} // namespace

// The desktop a user meets: the program under a real window manager (openbox), on a virtual
// screen of its own of each size users have. The road starts the display and the window
// manager, then runs TestWindowManagerDesktop on them in a second process of this program:
// all of it on the smallest screen, the first start with every palette on the others.
class TestWindowManagerRoad : public QObject
{
    Q_OBJECT

private slots:
    void underOpenbox_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("functions");
        QTest::newRow("1280x800") << "1280x800" << QStringList();
        QTest::newRow("1366x768") << "1366x768" << QStringList{"firstStartShowsEveryPalette"};
        QTest::newRow("1920x1080") << "1920x1080"
                                   << QStringList{"firstStartShowsEveryPalette", "largeMovieAtStoredPlaces",
                                                  "subtitlesNeverUnderTheMovie"};
        QTest::newRow("2560x1440") << "2560x1440" << QStringList{"firstStartShowsEveryPalette"};
    }

    void underOpenbox()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, functions);
        runUnderOpenbox(screen, QStringList{"TestWindowManagerDesktop"} + functions,
                        {{QString::fromLatin1(kRoadVariable), QStringLiteral("1")},
                         {QString::fromLatin1(kScreenVariable), screen}});
    }
};

// Runs inside the window-manager road only (skipped in any other run).
class TestWindowManagerDesktop : public QObject
{
    Q_OBJECT
    QRect m_screen;

    // Every window whole on the screen with its frame, and no two frames touching.
    void verifyApart(const QMap<QString, QWidget *> &shown)
    {
        const QMap<QString, QRect> framed = frames(shown);
        for (auto a = framed.begin(); a != framed.end(); ++a) {
            QVERIFY2(m_screen.contains(a.value()), qPrintable(a.key() + ": " + describe(shown)));
            for (auto b = std::next(a); b != framed.end(); ++b)
                QVERIFY2(!a.value().intersects(b.value()), qPrintable(a.key() + " and " + b.key() + ": " + describe(shown)));
        }
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet(kRoadVariable))
            QSKIP("runs inside the window-manager road, on its own display");
        m_screen = QGuiApplication::primaryScreen()->geometry();
        const QStringList size = qEnvironmentVariable(kScreenVariable, QStringLiteral("1280x800")).split(u'x');
        QCOMPARE(m_screen.size(), QSize(size.value(0).toInt(), size.value(1).toInt()));
        // The window manager is up once it frames a window; one mapped while it was still
        // starting may be missed, so the probe is shown again until it is framed.
        QWidget probe;
        probe.setGeometry(100, 100, 50, 50);
        bool framed = false;
        QDeadlineTimer deadline(60000);
        while (!framed && !deadline.hasExpired()) {
            probe.show();
            framed = QTest::qWaitFor([&] { return onServer(&probe).framed(); }, 1000);
            if (!framed)
                probe.hide();
        }
        QVERIFY2(framed, "the window manager framed no window");
    }

    void init() { QFile::remove(RoadsProgram::preferencesFile()); }

    // First start, then every palette shown from its box, with the grouped player and then
    // with the separate players: every window stands whole on the screen and none covers
    // another, so every title bar and every control can be reached, whatever the movie's size.
    void firstStartShowsEveryPalette_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("small") << "testpattern.mov" << QSize(320, 240);
        QTest::newRow("720p") << "pattern_hd720.mp4" << QSize(1280, 720);
        QTest::newRow("1080p") << "pattern_hd1080.mp4" << QSize(1920, 1080);
        QTest::newRow("upright") << "pattern_upright.mp4" << QSize(720, 1280);
    }

    void firstStartShowsEveryPalette()
    {
        QFETCH(QString, file);
        QFETCH(QSize, picture);
        const QString tag = QStringLiteral("%1x%2-%3").arg(m_screen.width()).arg(m_screen.height())
                                .arg(QString::fromLatin1(QTest::currentDataTag()));
        const QString movie = TestEnv::dataPath(file);
        RoadsProgram program;
        settle();
        shot(QStringLiteral("first-start"));
        QMap<QString, QWidget *> shown = shownWindows();
        QCOMPARE(shown.keys(), (QStringList{"Wboutons", "Wpalettes"}));
        verifyApart(shown);

        // A subtitle of two of the longest lines, from 0.3 s to 1.9 s.
        const QString subtitle = longestSubtitle();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString subtitles = folder.filePath(QStringLiteral("longest.srt"));
        QFile srt(subtitles);
        QVERIFY(srt.open(QIODevice::WriteOnly));
        srt.write(QStringLiteral("1\n00:00:00,300 --> 00:00:01,900\n%1\n\n").arg(subtitle).toUtf8());
        srt.close();
        program.openMovie(movie);
        program.openSubtitles(subtitles);
        Wpalettes *manager = Wpalettes::existing();
        for (QCheckBox *box : manager->findChildren<QCheckBox *>())
            if (box->isEnabled() && !box->isChecked())
                RoadsProgram::tick(box);
        program.app->setPosition(FTime(QStringLiteral("00:00:01,000")));
        settle();
        shot(QStringLiteral("every-palette-") + tag);
        shown = shownWindows();
        QCOMPARE(shown.size(), 11);
        QVERIFY(shown.contains(QStringLiteral("Wregrouper")));
        verifyApart(shown);
        if (QTest::currentTestFailed())
            return;
        // The editor's remarks: clear of the editor's frame and above the palettes under it.
        Wmodification *editor = Wmodification::existing();
        editor->STnumero->setText(QStringLiteral("1"));
        editor->MFdebut->setTexte(QStringLiteral("00:00:01,000"));
        editor->MFfin->setTexte(QStringLiteral("00:00:03,000"));
        editor->MFvaleur->setPlainText(QStringLiteral("A\nB\nCD"));
        Wremarques2 *remarks = Wremarques2::existing();
        QVERIFY(remarks && remarks->isVisible());
        settle();
        Wtexte::existing()->raise(); // as a click on the Text palette does
        settle();
        editor->MFvaleur->setPlainText(QStringLiteral("A\nB\nCDE")); // the next keystroke
        settle();
        shot(QStringLiteral("editor-remarks-") + tag);
        const QRect remarksFrame = onServer(remarks).frame;
        QVERIFY2(m_screen.contains(remarksFrame) && !remarksFrame.intersects(onServer(editor).frame),
                 qPrintable(describe(shownWindows())));
        QVERIFY(stackedAbove(remarks, Wtexte::existing()));
        remarks->hide();
        // The movie at its own size wherever the room beside the palettes holds it; the
        // longest subtitle line whole wherever the room is that wide.
        const QRect room = WindowPlaces::playersCorner();
        const Wregrouper *group = Wregrouper::existing();
        const int chrome = group->height() - group->MP->widget()->height() + group->MP->controllerHeight();
        const QSize shownPicture(group->MP->widget()->width(), group->MP->widget()->height() - group->MP->controllerHeight());
        const bool fits = picture.width() <= room.width() && picture.height() + chrome <= room.height();
        QCOMPARE(shownPicture.height() == picture.height(), fits);
        QVERIFY(shownPicture.width() >= std::min(picture.width(), room.width()) || !fits);
        // Two of the longest subtitle lines whole under the picture, whatever its shape.
        QCOMPARE(group->STst->text(), subtitle);
        QVERIFY2(showsWhole(group->STst, subtitle), qPrintable(describe(shown)));

        // The separate players: the current subtitle stands under the movie window.
        RoadsProgram::tick(manager->CBregrouper);
        settle();
        shot(QStringLiteral("separate-players-") + tag);
        shown = shownWindows();
        QCOMPARE(shown.size(), 13);
        QVERIFY(!shown.contains(QStringLiteral("Wregrouper")));
        verifyApart(shown);
        const QMap<QString, QRect> framed = frames(shown);
        QVERIFY2(framed.value(QStringLiteral("Wsoustitrecourant")).top() > framed.value(QStringLiteral("Wfilm")).bottom(),
                 qPrintable(describe(shown)));
        QCOMPARE(Wsoustitrecourant::existing()->geometry().left(), Wfilm::existing()->geometry().left());
        QCOMPARE(Wsoustitrecourant::existing()->STst->text(), subtitle);
        QVERIFY2(showsWhole(Wsoustitrecourant::existing()->STst, subtitle), qPrintable(describe(shown)));
    }

    // Places the user chose stay wholly on the screen whatever size comes with them: the
    // movie window at its stored place given a large movie after a closed project, and the
    // wide current-subtitle display near the right edge.
    void storedPlacesStayOnScreen()
    {
        RoadsProgram program;
        program.openSubtitles(TestEnv::dataPath(QStringLiteral("roads_pattern.srt")));
        QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
        places[Globales::PlaceWfilm] = 450;
        places[Globales::PlaceWfilm + 1] = 641;
        places[Globales::PlaceWsoustitrecourant] = 600;
        places[Globales::PlaceWsoustitrecourant + 1] = 900;
        RoadsProgram::push(Wboutons::instance()->PBcloseProject); // the places go through the preferences
        program.openMovie(TestEnv::dataPath(QStringLiteral("pattern_hd720.mp4")));
        RoadsProgram::tick(Wpalettes::existing()->CBregrouper);
        const QList<QWidget *> players{Wfilm::existing(), Wsoustitrecourant::existing()};
        // X tells a window wholly under another nothing: were the movie window to cover the
        // subtitles' display, it would wait in vain, so each is raised before it is waited for.
        for (QWidget *w : players) {
            w->raise();
            settle({w});
        }
        shot(QStringLiteral("stored-places-separate"));
        // The client area and the title bar above it; a movie as wide as the screen leaves its
        // frame's side edges no room.
        for (QWidget *w : players) {
            const OnServer s = onServer(w);
            QVERIFY2(m_screen.contains(s.client) && s.frame.top() >= m_screen.top(), qPrintable(describe(shownWindows())));
        }
    }

    // The movie window and the current subtitle's display moved by the user partly off the
    // screen, the program quit and started again: once the places are brought onto the screen
    // with the movie's size, the display stands clear of the movie window, so the subtitle can
    // be seen, and the stored places stay the user's.
    void subtitlesNeverUnderTheMovie()
    {
        {
            RoadsProgram program;
            QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
            places[Globales::PlaceWfilm] = 700;
            places[Globales::PlaceWfilm + 1] = 1500;
            places[Globales::PlaceWsoustitrecourant] = 1040;
            places[Globales::PlaceWsoustitrecourant + 1] = 1400;
            program.app->CancelClose(); // quitting writes the preferences
        }
        Globales::Glo_EmplacementDesFenetres = Globales::defaultEmplacements();
        RoadsProgram program;
        const QList<int32_t> stored = Globales::Glo_EmplacementDesFenetres;
        QCOMPARE(stored.mid(Globales::PlaceWfilm, 4), (QList<int32_t>{700, 1500, 1040, 1400}));
        program.openSubtitles(TestEnv::dataPath(QStringLiteral("roads_pattern.srt")));
        program.openMovie(TestEnv::dataPath(QStringLiteral("pattern_hd720.mp4")));
        settle({Wregrouper::existing()});
        program.app->menuItem(QStringLiteral("MenRegrouper"))->trigger(); // Ctrl+R: the separate players
        QWidget *film = Wfilm::existing();
        QWidget *display = Wsoustitrecourant::existing();
        QVERIFY(film && film->isVisible() && display && display->isVisible());
        // Were the movie window to cover the display, X would tell the display nothing.
        settle({film, display}, false);
        if (QTest::currentTestFailed())
            return;
        shot(QStringLiteral("subtitles-clear-of-the-movie-%1x%2").arg(m_screen.width()).arg(m_screen.height()));
        const QString where = describe(shownWindows());
        const OnServer movie = onServer(film), subtitles = onServer(display);
        QVERIFY2(!movie.frame.intersects(subtitles.frame), qPrintable(where));
        QVERIFY2(m_screen.contains(movie.frame) && m_screen.contains(subtitles.client) && subtitles.frame.top() >= m_screen.top(),
                 qPrintable(where));
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, stored);
    }

    // Player windows at places the user chose, given a movie larger than the screen: each is
    // made smaller, keeping the movie's aspect, so that its whole frame, its controller and its
    // subtitles lie on the screen, the current subtitle's display under the movie window; a
    // movie that fits keeps its own size. With the grouped player and with the separate ones.
    void largeMovieAtStoredPlaces_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("grouped");
        const struct {
            const char *name;
            const char *file;
            QSize picture;
        } movies[] = {{"upright", "pattern_upright.mp4", QSize(720, 1280)},
                      {"1080p", "pattern_hd1080.mp4", QSize(1920, 1080)},
                      {"720p", "pattern_hd720.mp4", QSize(1280, 720)}};
        for (const auto &m : movies)
            for (const bool grouped : {true, false})
                QTest::addRow("%s, %s", m.name, grouped ? "grouped" : "separate")
                    << QString::fromLatin1(m.file) << m.picture << grouped;
    }

    void largeMovieAtStoredPlaces()
    {
        QFETCH(QString, file);
        QFETCH(QSize, picture);
        QFETCH(bool, grouped);
        RoadsProgram program;
        program.openSubtitles(TestEnv::dataPath(QStringLiteral("roads_pattern.srt")));
        // Both players where the user moved them; the current subtitle's display where the
        // first start puts it, under the movie window.
        QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
        for (int place : {Globales::PlaceWregrouper, Globales::PlaceWfilm}) {
            places[place] = 150;
            places[place + 1] = 300;
        }
        RoadsProgram::push(Wboutons::instance()->PBcloseProject); // the places go through the preferences
        QVERIFY(!WindowPlaces::atFirstPlace(Globales::PlaceWregrouper) && !WindowPlaces::atFirstPlace(Globales::PlaceWfilm));
        program.openMovie(TestEnv::dataPath(file));
        if (!grouped) {
            // The movie comes up in the grouped player first, as a user sees it before the switch.
            settle({Wregrouper::existing()});
            RoadsProgram::tick(Wpalettes::existing()->CBregrouper);
        }
        QWidget *player = grouped ? static_cast<QWidget *>(Wregrouper::existing()) : static_cast<QWidget *>(Wfilm::existing());
        QVERIFY(player && player->isVisible());
        QList<QWidget *> windows{player};
        if (!grouped)
            windows << Wsoustitrecourant::existing();
        settle(windows, false);
        if (QTest::currentTestFailed())
            return;
        shot(QStringLiteral("large-movie-stored-%1x%2-%3").arg(m_screen.width()).arg(m_screen.height())
                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-"))));
        for (QWidget *w : windows)
            QVERIFY2(m_screen.contains(onServer(w).frame), qPrintable(describe(shownWindows())));
        if (!grouped) {
            const QMap<QString, QRect> framed = frames(shownWindows());
            QVERIFY2(framed.value(QStringLiteral("Wsoustitrecourant")).top() > framed.value(QStringLiteral("Wfilm")).bottom(),
                     qPrintable(describe(shownWindows())));
        }

        // The picture: the movie's own size where the window with its frame, and the display
        // under the movie window, hold it on the screen; else smaller with the movie's aspect.
        MoviePlayer *mp = grouped ? Wregrouper::existing()->MP : Wfilm::existing()->MP;
        const QSize shown(mp->widget()->width(), mp->widget()->height() - mp->controllerHeight());
        const OnServer s = onServer(player);
        int around = s.frame.height() - shown.height();
        if (!grouped)
            around += onServer(Wsoustitrecourant::existing()).frame.height();
        const bool fits = picture.width() + s.frame.width() - s.client.width() <= m_screen.width()
                          && picture.height() + around <= m_screen.height();
        const QString what = QStringLiteral("picture %1x%2").arg(shown.width()).arg(shown.height());
        if (fits) {
            QCOMPARE(shown.height(), picture.height());
        } else {
            QVERIFY2(shown.height() < picture.height(), qPrintable(what));
            // The aspect to the pixel; the grouped player keeps the width of the longest
            // subtitle line, with bars beside a narrower picture.
            const int width = picture.width() * shown.height() / picture.height();
            const int bars = grouped ? Wsoustitrecourant::widthForLongestLine(Wregrouper::kSubtitlePixelSize) : 0;
            QVERIFY2(std::abs(shown.width() - width) <= 1 || (shown.width() > width && shown.width() == bars), qPrintable(what));
        }
        if (grouped) {
            const QLabel *subtitle = Wregrouper::existing()->STst;
            QVERIFY(m_screen.contains(QRect(subtitle->mapToGlobal(QPoint(0, 0)), subtitle->size())));
        }
    }

    // The dialogs a user opens from the palettes stand whole on the screen, with their titles.
    void dialogsOnScreen()
    {
        RoadsProgram program;
        program.openSubtitles(TestEnv::dataPath(QStringLiteral("roads_pattern.srt")));
        QStringList seen;
        auto look = [&](QWidget *w) {
            settle({w});
            const QString name = QString::fromLatin1(w->metaObject()->className());
            seen << name;
            shot(QStringLiteral("dialog-") + name);
            QVERIFY2(m_screen.contains(onServer(w).frame), qPrintable(name));
            w->close();
        };
        program.driver = look;
        RoadsProgram::push(Wboutons::instance()->PBsaveCut);
        program.driver = look;
        program.app->menuItem(QStringLiteral("MenPrefs"))->trigger();
        QTRY_COMPARE(seen.size(), 2);
        RoadsProgram::push(Wpalettes::existing()->BBdecalage);
        QWidget *shift = nullptr;
        for (QWidget *w : WindowRegistry::windows())
            if (QByteArray(w->metaObject()->className()) == "Wdecaler")
                shift = w;
        QVERIFY(shift);
        look(shift);
        program.system.openAnswers = {TestEnv::dataPath(QStringLiteral("roads_after.srt"))}; // the file to append
        RoadsProgram::push(Wboutons::instance()->PBappend);
        QWidget *append = Wappend::existing();
        QVERIFY(append);
        // Its title whole beside the title bar's buttons.
        QVERIFY(append->width() >= WindowPlaces::widthForTitle(append->windowTitle()));
        look(append);
        QCOMPARE(seen, (QStringList{"Wsplit", "Wpreferences", "Wdecaler", "Wappend"}));
    }

    // Starts and closed projects without a move by the user leave every window where it was
    // and the stored places as they were; the manager's menu bar stays on the screen.
    void noDriftOverStartsAndClosedProjects()
    {
        QList<QRect> first;
        QList<int32_t> entries;
        for (int run = 0; run < 4; ++run) {
            RoadsProgram program;
            settle();
            if (run == 0) {
                first = startPlaces();
                entries = Globales::Glo_EmplacementDesFenetres;
                QVERIFY(onServer(Wpalettes::existing()).frame.top() >= m_screen.top());
            }
            QCOMPARE(startPlaces(), first);
            QCOMPARE(Globales::Glo_EmplacementDesFenetres, entries);
            if (run == 1 || run == 2) {
                for (int close = 0; close < 2; ++close) {
                    program.openSubtitles(TestEnv::dataPath(QStringLiteral("roads_pattern.srt")));
                    RoadsProgram::push(Wboutons::instance()->PBcloseProject);
                    settle();
                    QCOMPARE(startPlaces(), first);
                    QCOMPARE(Globales::Glo_EmplacementDesFenetres, entries);
                }
            }
            program.app->CancelClose(); // quitting writes the preferences
        }
    }

    // A window the user moves is stored where the window manager put it, and the next start
    // shows it there, and there again the start after.
    void userMoveKeptOverStarts()
    {
        QPoint moved;
        for (int run = 0; run < 3; ++run) {
            RoadsProgram program;
            RoadsProgram::tick(Wpalettes::existing()->CBcalc);
            settle();
            Wcalc *calc = Wcalc::existing();
            if (run == 0) {
                calc->windowHandle()->setPosition(700, 500); // as a drag by its title bar
                QTRY_COMPARE(Globales::Glo_EmplacementDesFenetres[Globales::PlaceWcalc + 1], 700);
                moved = calc->geometry().topLeft();
                QCOMPARE(Globales::Glo_EmplacementDesFenetres[Globales::PlaceWcalc], moved.y());
            }
            QCOMPARE(calc->geometry().topLeft(), moved);
            program.app->CancelClose();
        }
    }
};

QUILLET_TEST(TestWindowManagerRoad)
QUILLET_TEST(TestWindowManagerDesktop)
#include "tst_windowmanagerroad.moc"
