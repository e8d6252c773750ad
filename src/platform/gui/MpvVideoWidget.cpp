#include "platform/gui/MpvVideoWidget.h"

#include "platform/gui/MpvHandle.h"
#include "platform/gui/MpvLibrary.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

namespace {
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
} // namespace

MpvVideoWidget::MpvVideoWidget(QWidget *parent)
    : QOpenGLWidget(parent)
    , m_displayTime(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    // The buffer keeps its picture between repaints: it is drawn anew only with a new frame.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    m_displayTime->setSingleShot(true);
    m_displayTime->setTimerType(Qt::PreciseTimer);
    connect(m_displayTime, &QTimer::timeout, this, &MpvVideoWidget::showFrame);
    // mpv times the next frame from the swaps of the frames it drew; the window swaps for
    // its other widgets too.
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (m_render && m_drawn)
            m_api->render_context_report_swap(m_render);
        m_drawn = false;
    });
}

MpvVideoWidget::~MpvVideoWidget()
{
    // The GL context is destroyed by the base class, after this object has stopped being an
    // MpvVideoWidget: its last signal must not reach the handler connected in initializeGL.
    if (QOpenGLContext *gl = context())
        disconnect(gl, nullptr, this, nullptr);
    detach();
}

void MpvVideoWidget::attach(const MpvHandle *core)
{
    detach();
    m_api = &core->api();
    m_handle = core->get();
    m_frameDue = true;
    if (m_glReady)
        createRenderContext();
    update();
}

void MpvVideoWidget::detach()
{
    freeRenderContext();
    m_handle = nullptr;
    m_displayTime->stop();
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
    const int rc = m_api->render_context_create(&m_render, m_handle, params);
    doneCurrent();
    if (rc < 0) {
        m_render = nullptr;
        emit failed(m_api->errorText(rc));
        return;
    }
    m_api->render_context_set_update_callback(m_render, &MpvVideoWidget::onUpdate, this);
    emit renderContextCreated();
}

void MpvVideoWidget::freeRenderContext()
{
    if (!m_render)
        return;
    m_displayTime->stop();
    // mpv releases its GL objects in the free: the context they belong to must be current.
    makeCurrent();
    m_api->render_context_free(m_render);
    m_render = nullptr;
    doneCurrent();
}

void MpvVideoWidget::onUpdate(void *context)
{
    // Called on one of mpv's threads: only queue the work onto the GUI thread.
    auto *self = static_cast<MpvVideoWidget *>(context);
    if (!self->m_announceQueued.exchange(true))
        QMetaObject::invokeMethod(self, [self] { self->frameAnnounced(); }, Qt::QueuedConnection);
}

// A frame is drawn at its display time: now when that time has come or it is a redraw,
// else when the timer says so.
void MpvVideoWidget::frameAnnounced()
{
    m_announceQueued = false;
    if (!m_render || !(m_api->render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME))
        return;
    m_frameDue = true;
    mpv_render_frame_info next{};
    const int rc = m_api->render_context_get_info(m_render, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next});
    qint64 waitUs = 0;
    if (rc >= 0 && (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW)
        && next.target_time > 0)
        waitUs = next.target_time - m_api->get_time_us(m_handle);
    if (waitUs >= 1000) {
        if (!m_displayTime->isActive())
            m_displayTime->start(int(waitUs / 1000));
    } else {
        m_displayTime->stop();
        showFrame();
    }
}

// What the frame's time changes in the window is changed before the repaint, so that the
// window is composed once for the frame with all of it.
void MpvVideoWidget::showFrame()
{
    emit frameShown();
    update();
}

// A new buffer holds no picture: the frame on show is drawn again.
void MpvVideoWidget::resizeGL(int, int) { m_frameDue = true; }

void MpvVideoWidget::paintGL()
{
    if (!m_render) {
        QOpenGLFunctions *gl = context()->functions();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The window composes its widgets on every repaint of any of them: without a new frame
    // the picture already in the buffer stays.
    if (!m_frameDue)
        return;
    m_frameDue = false;
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * ratio),
                       int(height() * ratio), 0};
    int flip = 1;
    int block = 0; // the display time was waited for before the repaint was asked
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    m_drawn = m_api->render_context_render(m_render, params) >= 0;
    ++m_renders;
}
