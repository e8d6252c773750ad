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

// The room the movie has at the first-start places, a client area: from the grouped
// player's corner to the table on its right and the timeline's title bar under it. At those
// places the players are kept inside it.
QRect playersCorner();

// A picture of that size made to fit the room, keeping its aspect; one that fits already
// comes back unchanged. A picture without height keeps none and is only made narrower.
QSize fitted(const QSize &picture, const QSize &room);

// A client area brought onto the screens (their available areas): a window larger than the
// screen it stands on is made to fit it, and one whose title bar would not be reachable on
// any screen is moved inside the nearest. A place whose title bar is on a screen, with a
// size that fits that screen, comes back exactly.
QRect onScreen(int left, int top, int width, int height, const QList<QRect> &screens,
               int titleBar = kTitleBar);

// The smallest width at which a window manager's title bar shows the whole title beside its
// icon and buttons.
int widthForTitle(const QString &title);

// The available areas of the screens the program can use.
QList<QRect> screenAreas();

// Places a window by code, client area, in one setGeometry, brought onto the screens. The
// window system's answer to such a placement is not taken for the user's move.
void place(QWidget *window, int left, int top, int width, int height);

// Places a window from its entries before it is shown.
inline void apply(QWidget *window, int place, bool withHeight, bool withWidth)
{
    const int top = entry(place);
    const int left = entry(place + 1);
    int height = window->height();
    int width = window->width();
    int next = place + 2;
    if (withHeight)
        height = entry(next++);
    if (withWidth)
        width = entry(next);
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
