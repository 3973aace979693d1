/*
 * Draws frames in software on a thread of its own and keeps only the newest. libmpv's update
 * callback and a changed shape both set due_, which wakes run; it renders without the lock, stores
 * the picture and calls frameReady_, and takeFrame hands the picture over. The mutex guards due_,
 * shape_ and frame_.
 */
#include "player/frame_renderer.h"

#include <QTransform>

#include <bit>
#include <cstdlib>

#include "player/mpv_core.h"

namespace qoru {
namespace {

/// libmpv converts fastest into rows that are aligned like this.
constexpr size_t kAlignment = 64;
constexpr size_t kPixelBytes = 4;
constexpr int kHalfTurn = 180;

// The limit applies to the turned picture, so a quarter turn swaps its sides. For a 1920x1080
// video, a 1280x720 limit keeps the full size, while 960x540 is used as it is. An unknown video
// size ends as 2x2.
QSize frameSize(const FrameRenderer::Shape& shape) {
    const QSize limit = shape.rotation % kHalfTurn == 0 ? shape.limit : shape.limit.transposed();
    const QSize size = limit.isEmpty() ? shape.video : shape.video.scaled(limit, Qt::KeepAspectRatio);
    // Scaling costs more than the pixels it saves, unless it halves the sides.
    return (size.width() * 2 > shape.video.width() ? shape.video : size).expandedTo({2, 2});
}

QImage alignedImage(QSize size) {
    // Rounds the row up to whole blocks, so 100 pixels take 448 bytes instead of 400. That also
    // makes the total a multiple of the alignment, as aligned_alloc requires.
    const size_t stride = (size.width() * kPixelBytes + kAlignment - 1) / kAlignment * kAlignment;
    void* const pixels = std::aligned_alloc(kAlignment, stride * size.height());
    return {static_cast<uchar*>(pixels), size.width(), size.height(), qsizetype(stride),
            QImage::Format_RGB32,        std::free,    pixels};
}

/// libmpv leaves the fourth byte of a pixel undefined, and Qt wants it full.
void makeOpaque(QImage& image) {
    auto* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const size_t count = image.sizeInBytes() / kPixelBytes;
    for (size_t i = 0; i < count; ++i) pixels[i] |= qRgb(0, 0, 0);
}

}  // namespace

FrameRenderer::FrameRenderer(mpv_handle* core, std::function<void()> frameReady) : frameReady_(std::move(frameReady)) {
    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {}};
    checkStatus(mpv_render_context_create(&context_, core, parameters));
    mpv_render_context_set_update_callback(
        context_, [](void* renderer) { static_cast<FrameRenderer*>(renderer)->wake(); }, this);
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

FrameRenderer::~FrameRenderer() {
    // The thread must be gone before the context is freed, because render uses it.
    thread_.request_stop();
    thread_.join();
    mpv_render_context_free(context_);
}

void FrameRenderer::setShape(const Shape& shape) {
    {
        const std::scoped_lock lock(mutex_);
        if (std::exchange(shape_, shape) == shape) return;
    }
    // Outside the block above, since wake locks the same mutex.
    wake();
}

QImage FrameRenderer::takeFrame() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(frame_, {});
}

void FrameRenderer::wake() {
    const std::scoped_lock lock(mutex_);
    due_ = true;
    woken_.notify_one();
}

void FrameRenderer::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (woken_.wait(lock, stop, [this] { return due_; }) && !stop.stop_requested()) {
        // Cleared before rendering, so that a wake during it leads to another round.
        due_ = false;
        const Shape shape = shape_;
        lock.unlock();
        QImage frame = render(shape);
        lock.lock();
        if (frame.isNull() || shape.video.isEmpty()) continue;
        // Tells the owner only when the last picture was taken, so that notices don't pile up. The
        // mutex is held here, so frameReady_ must not call takeFrame or setShape.
        if (std::exchange(frame_, std::move(frame)).isNull()) frameReady_();
    }
}

QImage FrameRenderer::render(const Shape& shape) {
    QImage frame = alignedImage(frameSize(shape));
    if (frame.isNull()) return {};

    int size[] = {frame.width(), frame.height()};
    size_t stride = frame.bytesPerLine();
    // Format_RGB32 is a 32-bit number, so its byte order in memory depends on the platform.
    QByteArray format = std::endian::native == std::endian::little ? "bgr0" : "0rgb";
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format.data()},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
                                     {}};
    if (mpv_render_context_render(context_, parameters) < 0) return {};
    makeOpaque(frame);
    return shape.rotation == 0 ? frame : frame.transformed(QTransform().rotate(shape.rotation));
}

}  // namespace qoru
