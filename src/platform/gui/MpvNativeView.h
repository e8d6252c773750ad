#pragma once

#include <QPointer>
#include <QWidget>

class MpvHandle;
class QWindow;

// The picture of a player drawn by mpv into a native window of its own (mpv's "wid"), with
// its own GL output, or its X11 one where GL cannot start. The rest of the window stays on the
// toolkit's raster backing store and is repainted only where it changes: no window is composed
// through GL for each frame. Nothing is drawn over it: mpv's window covers the whole view.
class MpvNativeView : public QWidget
{
    Q_OBJECT
public:
    explicit MpvNativeView(QWidget *parent);

    // Whether the platform gives widgets windows that mpv can draw into (X11).
    static bool available();

    // Gives the core's video output this view's window, now when the window is on screen,
    // else when it first comes on screen (mpv never shows its picture in a window that was
    // hidden when it took it): false with *error when mpv refuses it. The core is held until
    // detach().
    bool attach(MpvHandle *core, QString *error);
    // Forgets the core: call it before the core is destroyed.
    void detach()
    {
        m_core = nullptr;
        m_pointed = false;
    }
    // Whether mpv draws into the window now.
    bool drawing() const { return m_pointed; }

signals:
    void failed(const QString &reason);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pointCoreAtWindow(QString *error);
    void watchWindow();

    MpvHandle *m_core = nullptr;
    bool m_pointed = false; // the core draws into the window
    QPointer<QWindow> m_watched; // the window whose showing and end are watched
};
