#include "platform/shared_gl_context.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>
#include <private/qopenglcontext_p.h>

#include <utility>

namespace qoru {
namespace {

SharedGlContext* living = nullptr;

/// Once handed over, the context is Qt's shared one until the application object's own clean-up has run,
/// since Qt WebEngine looks for it there, after the SharedGlContext has gone.
QOpenGLContext* handedOver = nullptr;

void releaseHandedOver() {
    if (!handedOver) return;
    qt_gl_set_global_share_context(nullptr);
    delete std::exchange(handedOver, nullptr);
}

}  // namespace

SharedGlContext::SharedGlContext() {
    Q_ASSERT(!living && QThread::currentThread() == qApp->thread());
    living = this;
    // Clean-up routines run newest first, so this one runs after those of what is loaded later.
    qAddPostRoutine(releaseHandedOver);
    // Asking this here also sets up the platform's GL integration, which Qt does on first use and not
    // safely from two threads at once; the windows made meanwhile ask it on this thread.
    if (!QGuiApplicationPrivate::platformIntegration()->hasCapability(QPlatformIntegration::OpenGL)) return;
    maker_ = std::thread([this, owner = QThread::currentThread()] {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();  // Handed over even when this fails, as Qt hands over its own.
        // Qt deletes the context's group with its last context at once only on the group's own thread;
        // elsewhere it leaves that to an event loop, which this thread does not run.
        context->shareGroup()->moveToThread(owner);
        context->moveToThread(owner);
        context_ = std::move(context);
    });
}

SharedGlContext::~SharedGlContext() {
    if (maker_.joinable()) maker_.join();
    living = nullptr;
}

void SharedGlContext::handOver() {
    if (!living || !living->maker_.joinable()) return;
    living->maker_.join();
    handedOver = living->context_.release();
    qt_gl_set_global_share_context(handedOver);
}

}  // namespace qoru
