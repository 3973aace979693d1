/*
 * Plays an animation by a single-shot timer: a timeout runs advance(), which reads one frame on
 * the pool, sets the timer again and emits the frame.
 */
#include "net_image/picture_animation.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>

#include "utils/async.h"

namespace qoru {

using namespace std::chrono_literals;

PictureAnimation::PictureAnimation(DecodedPicture picture) : picture_(std::move(picture)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { detach(advance()); });
}

void PictureAnimation::setRunning(bool running) {
    if (std::exchange(running_, running) == running) return;
    // During a decoding the timer is left alone: advance() sets it afterwards if running_ still
    // holds.
    if (running && !decoding_ && !finished_) {
        timer_.start(0ms);
    } else {
        timer_.stop();
    }
}

QCoro::Task<> PictureAnimation::advance() {
    const QPointer alive(this);
    const bool startsCycle = !cycle_;
    if (startsCycle) cycle_ = std::make_shared<FrameReader>(picture_.animation, picture_.image.size());

    QElapsedTimer decoding;
    decoding.start();
    decoding_ = true;
    // The closure shares the reader, which thus outlives this object if that is deleted meanwhile.
    const auto read = [cycle = cycle_] { return cycle->next(); };
    const auto frame = co_await runInPool(read);
    if (!alive) co_return;
    decoding_ = false;

    auto pause = 0ms;
    if (frame) {
        // A frame of 100 ms that took 30 ms to decode leaves a pause of 70 ms.
        pause = std::max(0ms, frame->duration - std::chrono::milliseconds(decoding.elapsed()));
    } else {
        const int repetitions = std::exchange(cycle_, nullptr)->repetitions();
        // A cycle without a first frame ends the playing, which would otherwise retry forever. Two
        // repetitions show three cycles; a negative number never ends.
        finished_ = startsCycle || (repetitions >= 0 && ++cyclesShown_ > repetitions);
    }
    if (running_ && !finished_) timer_.start(pause);
    // Last, as a slot may delete this object.
    if (frame) emit frameDue(frame->image);
}

}  // namespace qoru
