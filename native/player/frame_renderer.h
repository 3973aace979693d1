#pragma once

#include <QImage>

#include <mpv/render.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qoru {

/// Turns a core's video into pictures on a thread of its own, each at the moment it is due. It needs no
/// OpenGL context, so a stream does not depend on a window or its graphics driver.
class FrameRenderer {
public:
    struct Shape {
        QSize video;       ///< As it is to be shown, before it is turned.
        int rotation = 0;  ///< Degrees clockwise.
        QSize limit;

        bool operator==(const Shape&) const = default;
    };

    /// The core must outlive the renderer. `frameReady` is called on the renderer's thread.
    /// Throws std::runtime_error.
    FrameRenderer(mpv_handle* core, std::function<void()> frameReady);
    ~FrameRenderer();
    Q_DISABLE_COPY_MOVE(FrameRenderer)

    /// Draws the current frame again if the shape differs.
    void setShape(const Shape& shape);

    /// The newest picture; null when it was taken before. Those that nobody took in time are dropped.
    QImage takeFrame();

private:
    void wake();
    void run(const std::stop_token& stop);
    QImage render(const Shape& shape);

    mpv_render_context* context_ = nullptr;
    std::function<void()> frameReady_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    bool due_ = false;
    Shape shape_;
    QImage frame_;
    std::jthread thread_;
};

}  // namespace qoru
