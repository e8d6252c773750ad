#pragma once

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;

// The picture of a player: owns only the render context that mpv draws through. It is made
// with its final parent and never reparented, so its GL context lives as long as it does.
// The render context is made once the GL context exists and a core is attached.
class MpvVideoWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit MpvVideoWidget(QWidget *parent);
    ~MpvVideoWidget() override;

    // The core to draw; the render context is made now when the GL context is ready.
    void attach(mpv_handle *handle);
    // Frees the render context (with the GL context current) and forgets the core: call it
    // before the core is destroyed.
    void detach();
    bool hasRenderContext() const { return m_render != nullptr; }

signals:
    void renderContextCreated(); // mpv may now open its video output
    void failed(const QString &reason);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void createRenderContext();
    void freeRenderContext();
    static void onUpdate(void *context);

    mpv_handle *m_handle = nullptr;
    mpv_render_context *m_render = nullptr;
    bool m_glReady = false;
};
