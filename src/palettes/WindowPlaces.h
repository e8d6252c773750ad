#pragma once

#include "settings/Globales.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

// The window geometry list: each window keeps its Top and Left (and, for some, its Height
// and Width) at fixed entries of Glo_EmplacementDesFenetres.
namespace WindowPlaces {

inline int32_t entry(int index) { return Globales::Glo_EmplacementDesFenetres.value(index); }

inline void store(int index, int32_t value)
{
    if (index >= 0 && index < Globales::Glo_EmplacementDesFenetres.size())
        Globales::Glo_EmplacementDesFenetres[index] = value;
}

// Places a window from its entries, in one setGeometry, before it is shown.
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
    window->setGeometry(left, top, width, height);
}

// Only moves and resizes made by the user (reported by the window system while the window
// is shown) are recorded.
inline bool byUser(const QEvent *event, const QWidget *window)
{
    return event->spontaneous() && window->isVisible();
}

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
