#include "platform/shared_gl_context.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>
#include <private/qopenglcontext_p.h>

namespace qoru {
namespace {

SharedGlContext* living = nullptr;

/// Qt WebEngine draws with the context until its own post routine has shut it down, after the
/// application object's members are gone. So the context lives on here until a post routine of ours,
/// added before the web view can load, and so run after that one.
std::unique_ptr<QOpenGLContext>& lastingContext() {
    static std::unique_ptr<QOpenGLContext> context;
    return context;
}

void dropLastingContext() {
    if (qt_gl_global_share_context() == lastingContext().get()) qt_gl_set_global_share_context(nullptr);
    lastingContext().reset();
}

}  // namespace

SharedGlContext::SharedGlContext() {
    Q_ASSERT(!living && QThread::currentThread() == qApp->thread());
    living = this;
    qAddPostRoutine(dropLastingContext);
    // Asking this here also sets up the platform's GL integration, which Qt does on first use and not
    // safely from two threads at once; the windows made meanwhile ask it on this thread.
    if (!QGuiApplicationPrivate::platformIntegration()->hasCapability(QPlatformIntegration::OpenGL)) return;
    maker_ = std::thread([this, owner = QThread::currentThread()] {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();  // Handed over even when this fails, as Qt hands over its own.
        context->moveToThread(owner);
        context_ = std::move(context);
    });
}

SharedGlContext::~SharedGlContext() {
    if (maker_.joinable()) maker_.join();
    lastingContext() = std::move(context_);
    living = nullptr;
}

void SharedGlContext::handOver() {
    if (!living || !living->maker_.joinable()) return;
    living->maker_.join();
    qt_gl_set_global_share_context(living->context_.get());
}

}  // namespace qoru
