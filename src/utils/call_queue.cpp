/*
 * Pairs each posted call with one queued runNext, so the deque holds a call whenever runNext runs.
 */
#include "utils/call_queue.h"

#include <QMetaMethod>

namespace qoru {

void CallQueue::post(std::function<void()> call) {
    {
        const std::scoped_lock lock(mutex_);
        calls_.push_back(std::move(call));
    }
    static const QMetaMethod runNext = staticMetaObject.method(staticMetaObject.indexOfMethod("runNext()"));
    runNext.invoke(this, Qt::QueuedConnection);
}

void CallQueue::runNext() {
    std::function<void()> call;
    {
        const std::scoped_lock lock(mutex_);
        call = std::move(calls_.front());
        calls_.pop_front();
    }
    // Runs after the lock is released, so that the call may itself post.
    call();
}

}  // namespace qoru
