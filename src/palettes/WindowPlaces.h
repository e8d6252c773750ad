#pragma once

#include "settings/Globales.h"

#include <QList>
#include <QMoveEvent>
#include <QRect>
#include <QResizeEvent>
#include <QWidget>

// The window geometry list: each window keeps its Top and Left (and, for some, its Height
// and Width) at fixed entries of Glo_EmplacementDesFenetres. Every place is the client
// area's, as setGeometry() takes it and geometry() answers it.
namespace WindowPlaces {

// Room kept above a window for the title bar that a window manager adds.
constexpr int kTitleBar = 24;
// Room kept beside and under a window for the edges of its frame.
constexpr int kFrameEdge = 4;

inline int32_t entry(int index) { return Globales::Glo_EmplacementDesFenetres.value(index); }

inline void store(int index, int32_t value)
{
    if (index >= 0 && index < Globales::Glo_EmplacementDesFenetres.size())
        Globales::Glo_EmplacementDesFenetres[index] = value;
}

// Whether a window stands where the first start puts it: its Top and Left entries are the
// defaults, not a place the user chose.
bool atFirstPlace(int place);

// The first-start places are drawn for a screen of this size. On the screen the program
// starts on, the windows right of the players keep their distance to its right edge and those
// under the players to its bottom edge, so the players have all the room the screen has beyond
// that design, and a shorter screen lifts what stands under them; the palette column on the
// left stays where it is. A screen on which that leaves the players too narrow for the
// subtitles takes the narrow arrangement instead (narrowArrangement).
constexpr QSize kDesignScreen{1280, 800};

// The width the players' room must have for the subtitles: two of the longest lines whole in
// the grouped player and in the separate current-subtitle display.
int subtitleRoom();
// Whether the first-start places on a screen of that available area are the narrow
// arrangement: the players' room as wide as `subtitles`, the timeline and the editor under it
// as wide, the text view and the Controls palette side by side at its foot, and the table, the
// search palette and the information palette one under the other at the right edge.
bool narrowArrangement(const QRect &screen, int subtitles);

// How far a window's first-start place moves on a screen of that available area.
QPoint firstPlaceShift(int place, const QRect &screen);
// How much a window's first-start size differs from its stored size in the layout on a screen
// of that available area (zero for a size the user gave): shorter palettes beside the players
// on a shorter screen, so that what stands under them can rise without climbing over them, and
// the sizes of the narrow arrangement.
QSize firstPlaceGrowth(int place, const QRect &screen);
// The available area of the screen the program starts on; the design screen when there is none.
QRect startScreen();

// The room the players have at the first-start places on a screen of that available area, a
// client area: from the grouped player's corner to the table on its right and the timeline's
// title bar under it. At those places the players are kept inside it.
QRect playersCorner(const QRect &screen);
// The same on the screen the program starts on.
QRect playersCorner();

// The available area of the screen a player window stands on before a movie resizes it. The
// window is sized for that screen and kept on it, whatever other screens its new size reaches.
QRect playerScreen(const QWidget *window);

// The picture area of a player window for a movie of that picture size, with `chrome` pixels
// of the window above and under the picture. The picture is made smaller, keeping its aspect,
// when the window cannot hold it whole: at the window's first-start place when the players'
// room cannot hold the window, and there the window is no narrower than its title needs;
// elsewhere when the window with its frame would not lie on `screen` (its playerScreen). The
// window is never narrower than `minimumWidth`, as far as that room allows: the picture then
// gets bars beside it.
QSize playerPicture(const QWidget *window, int place, const QSize &picture, int chrome, int minimumWidth,
                    const QRect &screen);

// The current-subtitle display of the separate players, and the movie window it stands under
// while it is at its first-start place (not one the user chose), whatever the movie's size, or
// where the movie window would cover it.
void setSubtitleDisplay(QWidget *display, int place, int layoutWidth);
void setMovieWindow(QWidget *movie);
// Puts the display under the movie window when both are known and the display is at its
// first-start place; its width is the larger of its layout width and the movie window's, as
// far as the players' room allows while the movie window stands at its first-start place, and
// the screen elsewhere. A display at a place the user chose goes under the movie window only
// when the movie window would cover it there, keeping its size and its left.
void placeSubtitleDisplay();
// Whether the display, where it stands, and a movie window at that client area meet: their
// frames overlap, title bars included. False while either window is not known.
bool meetsSubtitleDisplay(const QRect &movie);

// A picture of that size made to fit the room, keeping its aspect; one that fits already
// comes back unchanged. A picture without height keeps none and is only made narrower.
QSize fitted(const QSize &picture, const QSize &room);

// A client area brought onto the screens (their available areas): a window that reaches past
// the edges of the screen its title bar is on is moved, and made smaller only when larger than
// that screen, to lie wholly on it; one whose title bar would not be reachable on any screen
// is brought inside the nearest. A place that lies wholly on a screen comes back exactly.
QRect onScreen(int left, int top, int width, int height, const QList<QRect> &screens,
               int titleBar = kTitleBar);

// The smallest width at which a window manager's title bar shows the whole title beside its
// icon and buttons.
int widthForTitle(const QString &title);

// The available areas of the screens the program can use.
QList<QRect> screenAreas();

// The available area of the screen a client area stands on: the first whose title bar it can
// be taken by, otherwise the nearest; the design screen when there is none.
QRect screenOf(const QRect &client, const QList<QRect> &screens);

// Places a window by code, client area, in one setGeometry, brought onto the screens. The
// window system's answer to such a placement is not taken for the user's move.
void place(QWidget *window, int left, int top, int width, int height);

// Where a window whose size changed, at that client area, is brought back wholly onto a screen
// (its available area), with `below` pixels of room under it for a window that stands there,
// moving it as little as needed; a window that already lies on the screen with that room stays.
// One that must move is moved with the edges of its frame, so that the whole frame lies on the
// screen.
QRect keptOnScreen(const QRect &client, const QRect &screen, int below = 0);
// Places the window there.
void keepOnScreen(QWidget *window, const QRect &screen, int below = 0);

// Places a window from its entries before it is shown; a window at its first-start place
// stands where that place falls on the screen.
inline void apply(QWidget *window, int place, bool withHeight, bool withWidth)
{
    const bool first = atFirstPlace(place);
    const QPoint shift = first ? firstPlaceShift(place, startScreen()) : QPoint();
    const QSize growth = first ? firstPlaceGrowth(place, startScreen()) : QSize(0, 0);
    const int top = entry(place) + shift.y();
    const int left = entry(place + 1) + shift.x();
    int height = window->height();
    int width = window->width();
    int next = place + 2;
    if (withHeight)
        height = entry(next++) + growth.height();
    if (withWidth)
        width = entry(next) + growth.width();
    WindowPlaces::place(window, left, top, width, height);
}

// Only moves and resizes made by the user are recorded: those the window system reports
// while the window is on screen, and not the window manager placing a window as it maps it
// (before the window is exposed) or echoing a place the program gave.
bool byUser(const QEvent *event, QWidget *window);

inline void recordMove(QWidget *window, int place)
{
    store(place, window->geometry().top());
    store(place + 1, window->geometry().left());
}

inline void recordSize(QWidget *window, int firstSizeEntry, bool withHeight)
{
    int next = firstSizeEntry;
    if (withHeight)
        store(next++, window->height());
    store(next, window->width());
}

} // namespace WindowPlaces
