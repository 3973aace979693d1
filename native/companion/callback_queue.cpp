/*
 * Gathers calls on the network thread, hands them to the host as one batch, and then holds that
 * thread back while over 16 MiB of body bytes are unfinished. The batch and the numbering belong
 * to the adding thread; the mutex guards what both threads touch.
 */
#include "companion/callback_queue.h"

namespace qoru::companion {
namespace {

constexpr qsizetype kMaxBacklog = 16 << 20;

}  // namespace

void CallbackQueue::add(qint64 handle, QVariantList arguments, qsizetype size) {
    batch_.append({handle, ++lastNumber_, std::move(arguments)});
    if (size == 0) return;
    const std::scoped_lock lock(mutex_);
    unfinished_.push_back({lastNumber_, size});
    backlog_ += size;
}

void CallbackQueue::flush() {
    if (batch_.isEmpty()) return;
    host_.invokeCallbacks(std::exchange(batch_, {}));
    std::unique_lock lock(mutex_);
    progressed_.wait(lock, [this] { return stopped_ || backlog_ <= kMaxBacklog; });
}

void CallbackQueue::finish(qint64 number) {
    const std::scoped_lock lock(mutex_);
    // Calls without body bytes have no entry here: with entries 2 and 5, finish(4) removes 2
    // alone.
    while (!unfinished_.empty() && unfinished_.front().number <= number) {
        backlog_ -= unfinished_.front().size;
        unfinished_.pop_front();
    }
    progressed_.notify_one();
}

void CallbackQueue::stopWaiting() {
    const std::scoped_lock lock(mutex_);
    stopped_ = true;
    progressed_.notify_one();
}

}  // namespace qoru::companion
