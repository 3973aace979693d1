#include <QOpenGLContext>
#include <QQuickWindow>
#include <QThread>

#include <atomic>

#include "support/testing.h"

namespace qoru {
namespace {

// The web view's pages show only in windows whose OpenGL contexts share with Qt's shared one. The windows
// still draw on threads of their own.
TEST(GuiApplication, GivesTheFirstWindowAContextSharedWithTheWebView) {
    QQuickWindow window;
    std::atomic<bool> drawn = false;
    std::atomic<bool> sharing = false;
    std::atomic<bool> onItsOwnThread = false;
    QObject::connect(
        &window, &QQuickWindow::beforeRendering, &window,
        [&] {
            auto* const context = static_cast<QOpenGLContext*>(
                window.rendererInterface()->getResource(&window, QSGRendererInterface::OpenGLContextResource));
            sharing = QOpenGLContext::areSharing(context, QOpenGLContext::globalShareContext());
            onItsOwnThread = QThread::currentThread() != window.thread();
            drawn = true;
        },
        Qt::DirectConnection);
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return drawn.load(); }));
    ASSERT_TRUE(QOpenGLContext::globalShareContext());
    EXPECT_TRUE(QOpenGLContext::globalShareContext()->isValid());
    EXPECT_TRUE(sharing);
    EXPECT_TRUE(onItsOwnThread);
}

}  // namespace
}  // namespace qoru
