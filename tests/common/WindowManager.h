#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace WindowManager {

// The window manager closing a window (its close box, Alt+F4, its window menu): a spontaneous
// close on the window's handle, then the deletions it asked for.
inline void close(QWidget *window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace WindowManager
