#include "palettes/WindowPlaces.h"

#include "model/Localizables.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"

#include <QFontMetrics>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace WindowPlaces {

namespace {

// How much of a title bar must be on a screen for the user to take hold of it.
constexpr int64_t kGrip = 64;

const char *const kCodePlace = "quilletCodePlace";

struct Area {
    int64_t x, y, w, h;
    explicit Area(const QRect &r) : x(r.x()), y(r.y()), w(r.width()), h(r.height()) {}
};

// Whether the title bar above a client area of that left, top and width can be taken hold of
// on the screen.
bool titleBarOn(const Area &s, int64_t left, int64_t top, int64_t width, int titleBar)
{
    if (top - titleBar < s.y || top > s.y + s.h)
        return false;
    const int64_t overlap = std::min(left + width, s.x + s.w) - std::max(left, s.x);
    return overlap >= std::min(width, kGrip);
}

int64_t distanceSquared(const Area &s, int64_t x, int64_t y)
{
    const int64_t dx = x < s.x ? s.x - x : (x > s.x + s.w ? x - (s.x + s.w) : 0);
    const int64_t dy = y < s.y ? s.y - y : (y > s.y + s.h ? y - (s.y + s.h) : 0);
    // Far places are clamped first so the squares stay inside 64 bits.
    const int64_t cx = std::min<int64_t>(dx, 1 << 30), cy = std::min<int64_t>(dy, 1 << 30);
    return cx * cx + cy * cy;
}

// The screen a client area stands on: the first whose title bar it can be taken by, otherwise
// the nearest; -1 without screens.
int screenIndex(int64_t left, int64_t top, int64_t w, const QList<QRect> &screens, int titleBar)
{
    for (int i = 0; i < screens.size(); ++i)
        if (titleBarOn(Area(screens[i]), left, top, w, titleBar))
            return i;
    int target = -1;
    int64_t best = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const int64_t d = distanceSquared(Area(screens[i]), left + w / 2, top - titleBar / 2);
        if (best < 0 || d < best) {
            best = d;
            target = i;
        }
    }
    return target;
}

} // namespace

QRect onScreen(int left, int top, int width, int height, const QList<QRect> &screens,
               int titleBar)
{
    const int64_t w = std::max(width, 1), h = std::max(height, 1);
    if (screens.isEmpty()) {
        constexpr int far = 1 << 24;
        return QRect(std::clamp(left, -far, far), std::clamp(top, -far, far),
                     std::clamp(width, 0, far), std::clamp(height, 0, far));
    }
    const int target = screenIndex(left, top, w, screens, titleBar);
    const Area s(screens[target]);
    // Kept exactly only when the whole window, its title bar included, lies on the screen.
    if (titleBarOn(s, left, top, w, titleBar) && left >= s.x && left + w <= s.x + s.w && top - titleBar >= s.y
        && top + h <= s.y + s.h)
        return QRect(left, top, width, height);
    const int64_t fitW = std::min(w, s.w);
    const int64_t fitH = std::max<int64_t>(std::min(h, s.h - titleBar), 1);
    const int64_t x = std::clamp<int64_t>(left, s.x, s.x + s.w - fitW);
    const int64_t y = std::clamp<int64_t>(top, s.y + titleBar, std::max(s.y + titleBar, s.y + s.h - fitH));
    return QRect(int(x), int(y), int(fitW), int(fitH));
}

bool atFirstPlace(int place)
{
    const QList<int32_t> &defaults = Globales::defaultEmplacements();
    return entry(place) == defaults.value(place) && entry(place + 1) == defaults.value(place + 1);
}

QRect startScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kDesignScreen);
}

namespace {

// Sizes of the windows that the narrow arrangement fits together, in the layout.
constexpr int kControlsWidth = 310;   // the transport palette, fixed
constexpr int kControlsHeight = 110;
constexpr int kEditorWidth = 586;     // the editor's narrowest
constexpr int kTextWidth = 330;       // the text view's narrowest with its note on two lines
constexpr int kSearchWidth = 258;     // the search palette's narrowest
constexpr int kSearchHeight = 320;    // and its lowest
constexpr int kInformationsWidth = 341;
constexpr int kInformationsHeight = 167;
constexpr int kApart = 2 * kFrameEdge;         // between two windows side by side
constexpr int kUnder = kFrameEdge + kTitleBar; // from a window's foot to the next one's top

// A window's first-start place and size on a screen, client area; the size is the layout's
// for a window whose size is not stored.
struct FirstPlace {
    QPoint at;
    QSize size;
};

int defaultEntry(int index) { return Globales::defaultEmplacements().value(index); }

// The stored size in the layout of a window that stores one (an invalid size otherwise); the
// timeline stores its width alone.
QSize layoutSize(int place)
{
    using G = Globales;
    switch (place) {
    case G::PlaceWposition:
        return QSize(defaultEntry(place + 2), 0);
    case G::PlaceWtableau:
    case G::PlaceWmodification:
    case G::PlaceWtexte:
    case G::PlaceWinformations:
    case G::PlaceWsearchreplace:
        return QSize(defaultEntry(place + 3), defaultEntry(place + 2));
    default:
        return QSize();
    }
}

// The palettes as drawn for the design screen, moved with the screen's edges: the windows
// right of the players keep their distance to its right edge and those under the players to
// its bottom edge.
FirstPlace besideThePlayers(int place, const QRect &screen)
{
    using G = Globales;
    // What the screen has beyond the design screen; a shorter screen gives a lift.
    constexpr int64_t far = 1 << 24;
    const int right = int(std::clamp<int64_t>(int64_t(screen.width()) - kDesignScreen.width(), 0, far));
    const int down = int(std::clamp<int64_t>(int64_t(screen.height()) - kDesignScreen.height(), -far, far));
    QPoint shift;
    QSize size = layoutSize(place);
    switch (place) {
    case G::PlaceWtableau:
    case G::PlaceWsearchreplace:
        shift = QPoint(right, 0);
        // Shorter on a screen shorter than the design, so that what stands under them can
        // rise without climbing over them; never shorter than half their design height.
        size.rheight() += int(std::clamp<int64_t>(down, -190, 0));
        break;
    case G::PlaceWposition:
    case G::PlaceWmodification:
    case G::PlaceWtexte:
        shift = QPoint(0, down);
        break;
    case G::PlaceWinformations:
    case G::PlaceWcontroles: {
        // The column under the table: a shorter screen lifts it only as far as the Controls
        // palette needs to stay on it, so it does not climb over the table.
        const int underControls = kDesignScreen.height() - (defaultEntry(G::PlaceWcontroles) + kControlsHeight + kFrameEdge);
        shift = QPoint(right, down >= 0 ? down : std::min(0, down + underControls));
        break;
    }
    case G::PlaceWcalc: // the foot of the palette column
        shift = QPoint(0, std::min(down, 0));
        break;
    default: // the palette column's head and the players' corner
        break;
    }
    return {QPoint(defaultEntry(place + 1), defaultEntry(place)) + shift, size};
}

// A screen too narrow for the players' room beside the table and the search palette: the
// players' room is as wide as the subtitles need, the timeline and the editor under it as
// wide, the text view and the transport palette side by side at its foot. The table, the
// search palette and the information palette stand one under the other at the right edge;
// on a screen too short for the palette column, the calculator stands beside the search
// palette.
FirstPlace narrow(int place, const QRect &screen, int subtitles, int calcWidth)
{
    using G = Globales;
    const int down = int(std::clamp<int64_t>(int64_t(screen.height()) - kDesignScreen.height(), -(1 << 24), 1 << 24));
    const int left = defaultEntry(G::PlaceWregrouper + 1);
    const int top = defaultEntry(G::PlaceWregrouper);
    const int band = std::max({subtitles, kEditorWidth, kTextWidth + kApart + kControlsWidth});
    const int column = left + band + kApart;
    const int columnWidth = std::max(screen.width() - kFrameEdge - column, kInformationsWidth);
    // The foot of a resizable window's frame can be thicker than its sides: room for twice theirs.
    const int tableHeight = std::max(screen.height() - 2 * kFrameEdge - kInformationsHeight - kUnder - kSearchHeight - kUnder - top, 64);
    const int searchTop = top + tableHeight + kUnder;
    const bool calcBeside = down < 0 && columnWidth - kApart - calcWidth >= kSearchWidth;
    const int searchWidth = calcBeside ? columnWidth - kApart - calcWidth : columnWidth;
    const int foot = defaultEntry(G::PlaceWtexte) + down;
    switch (place) {
    case G::PlaceWtableau:
        return {QPoint(column, top), QSize(columnWidth, tableHeight)};
    case G::PlaceWsearchreplace:
        return {QPoint(column, searchTop), QSize(searchWidth, kSearchHeight)};
    case G::PlaceWinformations:
        return {QPoint(column, searchTop + kSearchHeight + kUnder), QSize(columnWidth, kInformationsHeight)};
    case G::PlaceWcalc:
        if (calcBeside)
            return {QPoint(column + searchWidth + kApart, searchTop), QSize()};
        break;
    case G::PlaceWposition:
        return {QPoint(left, defaultEntry(place) + down), QSize(band, 0)};
    case G::PlaceWmodification:
        return {QPoint(left, defaultEntry(place) + down), QSize(band, defaultEntry(place + 2))};
    case G::PlaceWtexte:
        return {QPoint(left, foot), QSize(band - kApart - kControlsWidth, defaultEntry(place + 2))};
    case G::PlaceWcontroles:
        return {QPoint(left + band - kControlsWidth, foot), QSize()};
    default:
        break;
    }
    return besideThePlayers(place, screen);
}

int calcWidth() { return std::max(121, widthForTitle(Localizables::Loc_Calculatrice())); }

FirstPlace firstPlace(int place, const QRect &screen)
{
    const int subtitles = subtitleRoom();
    return narrowArrangement(screen, subtitles) ? narrow(place, screen, subtitles, calcWidth())
                                                : besideThePlayers(place, screen);
}

} // namespace

int subtitleRoom()
{
    return std::max(Wsoustitrecourant::widthForTwoLines(),
                    Wsoustitrecourant::widthForLongestLine(Wregrouper::kSubtitlePixelSize));
}

bool narrowArrangement(const QRect &screen, int subtitles)
{
    using G = Globales;
    const int64_t beside = int64_t(defaultEntry(G::PlaceWtableau + 1)) - kApart - defaultEntry(G::PlaceWregrouper + 1)
                           + std::max<int64_t>(int64_t(screen.width()) - kDesignScreen.width(), 0);
    return beside < subtitles;
}

QPoint firstPlaceShift(int place, const QRect &screen)
{
    return firstPlace(place, screen).at - QPoint(defaultEntry(place + 1), defaultEntry(place));
}

QSize firstPlaceGrowth(int place, const QRect &screen)
{
    using G = Globales;
    const QSize layout = layoutSize(place);
    if (!layout.isValid())
        return QSize(0, 0);
    const QSize size = firstPlace(place, screen).size;
    // A size the user gave is kept as it is.
    if (place == G::PlaceWposition)
        return QSize(entry(place + 2) == defaultEntry(place + 2) ? size.width() - layout.width() : 0, 0);
    return QSize(entry(place + 3) == defaultEntry(place + 3) ? size.width() - layout.width() : 0,
                 entry(place + 2) == defaultEntry(place + 2) ? size.height() - layout.height() : 0);
}

QRect playersCorner(const QRect &screen)
{
    using G = Globales;
    const QList<int32_t> &defaults = G::defaultEmplacements();
    const int top = defaults.value(G::PlaceWregrouper);
    const int left = defaults.value(G::PlaceWregrouper + 1);
    // The table's left frame edge and the player's right one stand between them; the
    // timeline's title bar and the players' lower frame edge under them.
    // A screen too narrow for any arrangement still holds the room.
    const int right = int(std::min<int64_t>(defaults.value(G::PlaceWtableau + 1) + firstPlaceShift(G::PlaceWtableau, screen).x()
                                                - 2 * kFrameEdge,
                                            int64_t(screen.x()) + screen.width() - kFrameEdge));
    const int bottom = defaults.value(G::PlaceWposition) + firstPlaceShift(G::PlaceWposition, screen).y()
                       - kTitleBar - kFrameEdge;
    return QRect(QPoint(left, top), QPoint(std::max(right, left + 1) - 1, std::max(bottom, top + 1) - 1));
}

QRect playersCorner() { return playersCorner(startScreen()); }

QRect playerScreen(const QWidget *window) { return screenOf(window->geometry(), screenAreas()); }

QSize playerPicture(const QWidget *window, int place, const QSize &picture, int chrome, int minimumWidth,
                    const QRect &screen)
{
    QSize area = picture;
    int widest = minimumWidth;
    if (atFirstPlace(place)) {
        // From the window's own first-start top to the foot of the players' room.
        const QRect corner = playersCorner();
        const QSize room(corner.width(), corner.bottom() + 1 - entry(place) - chrome);
        area = fitted(picture, room);
        widest = std::min(std::max(widest, widthForTitle(window->windowTitle())), corner.width());
    } else {
        // The screen the window stands on, less the window's frame.
        const QSize room(screen.width() - 2 * kFrameEdge, screen.height() - kTitleBar - kFrameEdge - chrome);
        area = fitted(picture, room);
        widest = std::min(widest, std::max(room.width(), 1));
    }
    area.setWidth(std::max(area.width(), widest));
    return area;
}

namespace {
QPointer<QWidget> g_subtitleDisplay;
QPointer<QWidget> g_movieWindow;
int g_subtitlePlace = 0;
int g_subtitleWidth = 0;
} // namespace

void setSubtitleDisplay(QWidget *display, int place, int layoutWidth)
{
    g_subtitleDisplay = display;
    g_subtitlePlace = place;
    g_subtitleWidth = layoutWidth;
}

void setMovieWindow(QWidget *movie) { g_movieWindow = movie; }

namespace {
// A client area with its frame and title bar.
QRect framed(const QRect &client) { return client.adjusted(-kFrameEdge, -kTitleBar, kFrameEdge, kFrameEdge); }
} // namespace

bool meetsSubtitleDisplay(const QRect &movie)
{
    const QWidget *display = g_subtitleDisplay;
    return display && g_movieWindow && framed(display->geometry()).intersects(framed(movie));
}

void placeSubtitleDisplay()
{
    QWidget *display = g_subtitleDisplay;
    const QWidget *movie = g_movieWindow;
    if (!display || !movie)
        return;
    // Under the movie window's lower frame edge and the display's own title bar.
    const QRect film = movie->geometry();
    const int top = film.bottom() + 1 + kFrameEdge + kTitleBar;
    if (atFirstPlace(g_subtitlePlace)) {
        // As wide as the room beside the movie window allows while that window stands in the
        // players' room; elsewhere as the screen allows.
        const int width = std::max(g_subtitleWidth, film.width());
        const int room = std::max(playersCorner().right() + 1 - film.left(), 1);
        place(display, film.left(), top, atFirstPlace(Globales::PlaceWfilm) ? std::min(width, room) : width,
              display->height());
    } else if (meetsSubtitleDisplay(film)) {
        place(display, display->geometry().left(), top, display->width(), display->height());
    }
}

QSize fitted(const QSize &picture, const QSize &room)
{
    const int64_t w = picture.width(), h = picture.height();
    const int64_t roomW = std::max(room.width(), 1), roomH = std::max(room.height(), 1);
    if (w <= roomW && h <= roomH)
        return picture;
    if (w <= 0 || h <= 0)
        return QSize(int(std::min(w, roomW)), int(std::min(h, roomH)));
    // The side that overflows the most sets the scale.
    if (w * roomH >= h * roomW)
        return QSize(int(roomW), int(std::max<int64_t>(h * roomW / w, 1)));
    return QSize(int(std::max<int64_t>(w * roomH / h, 1)), int(roomH));
}

int widthForTitle(const QString &title)
{
    // The icon, three buttons and the margins of a usual title bar.
    constexpr int kDecorations = 128;
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kDecorations;
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QRect screenOf(const QRect &client, const QList<QRect> &screens)
{
    const int target = screenIndex(client.left(), client.top(), std::max(client.width(), 1), screens, kTitleBar);
    return target < 0 ? QRect(QPoint(0, 0), kDesignScreen) : screens[target];
}

QRect keptOnScreen(const QRect &g, const QRect &screen, int below)
{
    const QList<QRect> screens{screen};
    const int height = int(std::min<int64_t>(int64_t(g.height()) + std::max(below, 0), 1 << 24));
    if (onScreen(g.left(), g.top(), g.width(), height, screens) == QRect(g.topLeft(), QSize(g.width(), height)))
        return g;
    const QRect f = onScreen(g.left() - kFrameEdge, g.top(), g.width() + 2 * kFrameEdge, height + kFrameEdge, screens);
    return QRect(f.left() + kFrameEdge, f.top(), std::max(f.width() - 2 * kFrameEdge, 1),
                 std::max(std::min(f.height() - kFrameEdge, g.height()), 1));
}

namespace {
void setPlace(QWidget *window, const QRect &r)
{
    window->setProperty(kCodePlace, r);
    window->setGeometry(r);
}
} // namespace

void keepOnScreen(QWidget *window, const QRect &screen, int below)
{
    setPlace(window, keptOnScreen(window->geometry(), screen, below));
}

void place(QWidget *window, int left, int top, int width, int height)
{
    setPlace(window, onScreen(left, top, width, height, screenAreas()));
}

bool byUser(const QEvent *event, QWidget *window)
{
    if (!event->spontaneous() || !window->isVisible())
        return false;
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->isExposed())
        return false;
    const QVariant code = window->property(kCodePlace);
    const QRect now = window->geometry();
    if (code.isValid()) {
        if (event->type() == QEvent::Move && now.topLeft() == code.toRect().topLeft())
            return false;
        if (event->type() == QEvent::Resize && now.size() == code.toRect().size())
            return false;
        // The user has taken over: a later return to that place is the user's too.
        window->setProperty(kCodePlace, QVariant());
    }
    return true;
}

} // namespace WindowPlaces
