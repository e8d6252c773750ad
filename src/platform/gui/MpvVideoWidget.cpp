#include "platform/gui/MpvVideoWidget.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
} // namespace

MpvVideoWidget::MpvVideoWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

MpvVideoWidget::~MpvVideoWidget()
{
    // The GL context is destroyed by the base class, after this object has stopped being an
    // MpvVideoWidget: its last signal must not reach the handler connected in initializeGL.
    if (QOpenGLContext *gl = context())
        disconnect(gl, nullptr, this, nullptr);
    detach();
}

void MpvVideoWidget::attach(mpv_handle *handle)
{
    detach();
    m_handle = handle;
    if (m_glReady)
        createRenderContext();
    update();
}

void MpvVideoWidget::detach()
{
    freeRenderContext();
    m_handle = nullptr;
}

void MpvVideoWidget::initializeGL()
{
    m_glReady = true;
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        freeRenderContext();
        m_glReady = false;
    });
    if (m_handle)
        createRenderContext();
}

void MpvVideoWidget::createRenderContext()
{
    if (m_render || !m_handle)
        return;
    makeCurrent();
    mpv_opengl_init_params gl{&procAddress, nullptr};
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    const int rc = mpv_render_context_create(&m_render, m_handle, params);
    doneCurrent();
    if (rc < 0) {
        m_render = nullptr;
        emit failed(QString::fromUtf8(mpv_error_string(rc)));
        return;
    }
    mpv_render_context_set_update_callback(m_render, &MpvVideoWidget::onUpdate, this);
    emit renderContextCreated();
}

void MpvVideoWidget::freeRenderContext()
{
    if (!m_render)
        return;
    // mpv releases its GL objects in the free: the context they belong to must be current.
    makeCurrent();
    mpv_render_context_free(m_render);
    m_render = nullptr;
    doneCurrent();
}

void MpvVideoWidget::onUpdate(void *context)
{
    // Called on one of mpv's threads: only queue the repaint onto the GUI thread.
    auto *self = static_cast<MpvVideoWidget *>(context);
    QMetaObject::invokeMethod(self, [self] { self->update(); }, Qt::QueuedConnection);
}

void MpvVideoWidget::paintGL()
{
    if (!m_render) {
        QOpenGLFunctions *gl = context()->functions();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * ratio),
                       int(height() * ratio), 0};
    int flip = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(m_render, params);
}
