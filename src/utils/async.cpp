#include "utils/async.h"

#include <QCoreApplication>

#include "utils/cancellation.h"
#include "utils/error.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru::detail {

bool Completion::isCompleted() const {
    const std::scoped_lock lock(mutex_);
    return completed_;
}

bool Completion::suspend(std::coroutine_handle<> waiter) {
    const std::scoped_lock lock(mutex_);
    if (!completed_) waiters_.push_back(waiter);
    return !completed_;
}

void Completion::wakeWaiters() {
    completed_ = true;
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) return;
    for (const auto waiter : std::exchange(waiters_, {})) {
        QMetaObject::invokeMethod(
            application, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

void logDetachedFailure(const std::exception& error) {
    // Work that was told to stop has ended as it should.
    if (dynamic_cast<const CancelledError*>(&error)) return;
    logLine(u"background task failed: "_s + errorText(error));
}

}  // namespace qoru::detail
