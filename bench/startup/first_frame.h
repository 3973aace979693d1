#pragma once

#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <functional>

namespace qoru::bench {

/// Prints a line when the first frame laid out while `isReady` holds is on the screen.
inline void announceFirstFrame(QQuickWindow& window, const std::function<bool()>& isReady) {
    static std::atomic<bool> laidOut = false;
    static std::atomic<bool> drawing = false;
    QObject::connect(&window, &QQuickWindow::afterAnimating, [isReady] { laidOut = isReady(); });
    // These two come on the render thread, which may still be busy with the frame before.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, [] { drawing = laidOut.load(); });
    QObject::connect(&window, &QQuickWindow::frameSwapped, [] {
        if (!drawing) return;
        std::puts("frame");
        std::fflush(stdout);
    });
}

}  // namespace qoru::bench
