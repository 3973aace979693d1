#pragma once

#include <QtGlobal>

#include <memory>
#include <thread>

class QOpenGLContext;

namespace qoru {

/// The OpenGL context that every window's context shares with the web view's. Qt WebEngine shows its pages
/// only in windows whose contexts share with Qt's shared context, so that has to exist before the first
/// window draws, and Qt would make it in the application object, before anything else could start. Making
/// it loads the GL driver and takes a good part of a start, so this makes it on a thread of its own while
/// the program sets up, and hands it to Qt when a window is first made or the web view is first loaded.
class SharedGlContext {
public:
    /// Qt's own check of whether windows may draw on threads of their own would undo that: it makes a
    /// context of its own when the first window is made, which has the window wait for the driver. Where
    /// the answer is known without a context, this gives it to Qt instead. Before the QGuiApplication, while
    /// the program has no other thread.
    static void prepare();

    /// Starts making it, unless the platform has no OpenGL. Needs the QGuiApplication, on its thread,
    /// before a window or a GL context exists; at most one lives at a time.
    SharedGlContext();
    /// Waits for it, and destroys it unless it has been handed over: Qt's then, it goes with the
    /// QGuiApplication. Before the QGuiApplication goes.
    ~SharedGlContext();
    Q_DISABLE_COPY_MOVE(SharedGlContext)

    /// Makes the context Qt's shared one, waiting for it if it is still being made. Nothing when no
    /// SharedGlContext lives, or it has been handed over. On the application's thread.
    static void handOver();

private:
    std::unique_ptr<QOpenGLContext> context_;
    std::thread maker_;
};

}  // namespace qoru
