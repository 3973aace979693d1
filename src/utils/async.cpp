#include "utils/async.h"

#include <QCoreApplication>

#include <atomic>

#include "utils/call_queue.h"
#include "utils/cancellation.h"
#include "utils/error.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {
namespace {

std::atomic<int> waiting = 0;

/// Made where a coroutine first waits: the UI thread. Never freed, as other threads may use it at exit.
CallQueue& resumptions() {
    static auto* const queue = new CallQueue;
    return *queue;
}

}  // namespace

int waitingCoroutines() {
    return waiting;
}

namespace detail {

bool Completion::isCompleted() const {
    const std::scoped_lock lock(mutex_);
    return completed_;
}

bool Completion::suspend(std::coroutine_handle<> waiter) {
    resumptions();
    const std::scoped_lock lock(mutex_);
    if (completed_) return false;
    waiters_.push_back(waiter);
    ++waiting;
    return true;
}

void Completion::wakeWaiters() {
    completed_ = true;
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) return;
    for (const auto waiter : std::exchange(waiters_, {})) {
        resumptions().post([waiter] {
            --waiting;
            waiter.resume();
        });
    }
}

void logDetachedFailure(const std::exception& error) {
    // Work that was told to stop has ended as it should.
    if (dynamic_cast<const CancelledError*>(&error)) return;
    logLine(u"background task failed: "_s + errorText(error));
}

}  // namespace detail
}  // namespace qoru
