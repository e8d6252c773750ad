#include "platform/gui/MpvNativeView.h"

#include "platform/gui/MpvHandle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

MpvNativeView::MpvNativeView(QWidget *parent)
    : QWidget(parent)
{
    // Only this view needs a window of its own: its parents get one, its siblings (the labels
    // and the controller bar) stay drawn into the window's backing store.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::WA_NativeWindow);
    setFocusPolicy(Qt::NoFocus);
    // Black until mpv's window covers it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

bool MpvNativeView::available() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool MpvNativeView::attach(MpvHandle *core, QString *error)
{
    m_core = core;
    m_pointed = false;
    watchWindow();
    // A software GL renderer is accepted as the toolkit accepts it. mpv reports a frame's
    // position when it takes the frame to draw; by default it takes it as soon as the frame
    // before is on screen and holds it back until its time, so the program would show each
    // frame's time and subtitle one frame early. Taken at its time, the frame is drawn and on
    // screen with what the program shows for it. GL is reached through EGL on X11, as mpv
    // finds it by itself where GL works; where it does not, mpv goes on to its X11 output
    // without trying the outputs that take a whole screen (DRM, Vulkan displays), whose
    // attempt can break the program's own connection to X11.
    if (!core->setText("gpu-sw", "yes", error) || !core->setText("video-timing-offset", "0", error)
        || !core->setText("gpu-context", "x11egl", error))
        return false;
    return !windowHandle()->isExposed() || pointCoreAtWindow(error);
}

void MpvNativeView::watchWindow()
{
    winId(); // makes the window
    if (m_watched != windowHandle()) {
        m_watched = windowHandle();
        m_watched->installEventFilter(this);
    }
}

bool MpvNativeView::pointCoreAtWindow(QString *error)
{
    // mpv takes the window when its video output starts, so the window comes first. Where no
    // GL driver can be loaded (a virtual machine, a remote display) the GL output cannot start:
    // mpv then draws through X11 itself, which shows the picture wherever the window shows.
    m_pointed = m_core->setInt64("wid", qint64(winId()), error) && m_core->setText("vo", "gpu,x11", error);
    return m_pointed;
}

// The core takes the window when it first comes on screen. The window can end before the
// player: the application destroys the windows still open when it ends, and mpv must let go
// of it first, or its output fails on a window that is gone.
bool MpvNativeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_watched || !m_core)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Expose && !m_pointed && m_watched->isExposed()) {
        QString error;
        if (!pointCoreAtWindow(&error))
            emit failed(error);
    } else if (event->type() == QEvent::PlatformSurface
               && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                      == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        m_core->setText("vo", "null", nullptr);
        m_pointed = false;
    }
    return QWidget::eventFilter(watched, event);
}
