#include "platform/shared_gl_context.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>
#include <private/qopenglcontext_p.h>

#include <utility>

#include "utils/text.h"

namespace qoru {
namespace {

SharedGlContext* living = nullptr;

/// Once handed over, the context is Qt's shared one until the application object's own clean-up has run,
/// since Qt WebEngine looks for it there, after the SharedGlContext has gone.
QOpenGLContext* handedOver = nullptr;

constexpr const char* kNoThreadCheck = "QT_OPENGL_NO_SANITY_CHECK";

/// Whether the check of Qt's GLX integration would let windows draw on threads of their own, known without
/// a context. It refuses threads for the nouveau driver, and for drivers that no system with Qt 6 still has
/// (Mesa before 17, VirtualBox's old Chromium renderer). A system with nouveau loaded keeps Qt's check, and
/// so does one whose environment already decides it.
bool threadsAllowedWithoutContext() {
    if (qEnvironmentVariableIsSet(kNoThreadCheck) || qEnvironmentVariableIsSet("QT_XCB_NO_THREADED_OPENGL"))
        return false;
    return !QFileInfo::exists(u"/sys/module/nouveau"_s);
}

void releaseHandedOver() {
    if (!handedOver) return;
    qt_gl_set_global_share_context(nullptr);
    delete std::exchange(handedOver, nullptr);
}

}  // namespace

void SharedGlContext::prepare() {
    // Only Qt's GLX integration reads it. It stays: taking it out later could race with another thread's
    // reading of the environment.
    if (threadsAllowedWithoutContext()) qputenv(kNoThreadCheck, "1");
}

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
