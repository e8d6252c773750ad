#pragma once

#include <QOpenGLWidget>

#include <atomic>

class MpvHandle;
class QTimer;
struct MpvLibrary;
struct mpv_handle;
struct mpv_render_context;

// The picture of a player: owns only the render context that mpv draws through. It is made
// with its final parent and never reparented, so its GL context lives as long as it does.
// The render context is made once the GL context exists and a core is attached.
//
// Frame timing: mpv announces a frame ahead of its display time. The widget waits for that
// time on a timer, never inside mpv's render call, so the GUI thread stays free for input
// between frames; each finished swap is reported back to mpv. A frame is rendered once: a
// repaint that brings no new frame keeps the picture already in the widget's buffer.
class MpvVideoWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit MpvVideoWidget(QWidget *parent);
    ~MpvVideoWidget() override;

    // The core to draw; the render context is made now when the GL context is ready.
    void attach(const MpvHandle *core);
    // Frees the render context (with the GL context current) and forgets the core: call it
    // before the core is destroyed.
    void detach();
    bool hasRenderContext() const { return m_render != nullptr; }
    // How many times mpv has drawn into the widget so far.
    quint64 renders() const { return m_renders; }

signals:
    void renderContextCreated(); // mpv may now open its video output
    void failed(const QString &reason);
    // A new frame goes on screen with the repaint that follows: what changes with it is
    // changed now and comes on screen with it.
    void frameShown();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void createRenderContext();
    void freeRenderContext();
    void frameAnnounced();
    void showFrame();
    static void onUpdate(void *context);

    const MpvLibrary *m_api = nullptr;
    mpv_handle *m_handle = nullptr;
    mpv_render_context *m_render = nullptr;
    bool m_glReady = false;
    bool m_drawn = false;    // a frame of mpv awaits its swap
    bool m_frameDue = false; // mpv has a frame to draw, or the buffer is new and empty
    quint64 m_renders = 0;
    std::atomic<bool> m_announceQueued{false};
    QTimer *m_displayTime = nullptr; // the display time of the frame announced
};
