#pragma once

#include <stop_token>

#include "utils/async.h"
#include "utils/error.h"

namespace qoru {

/// The end of work that was told to stop. Whoever stopped it has no need to show this.
class CancelledError : public Error {
public:
    CancelledError() : Error(QStringLiteral("操作已取消")) {}
};

/// Stops the work that was given its token, at the latest when it is destroyed. A controller keeps one
/// as a member, so that closing the page ends what the page began. For the UI thread.
class Canceller {
public:
    Canceller() = default;
    ~Canceller() { source_.request_stop(); }
    Q_DISABLE_COPY_MOVE(Canceller)

    std::stop_token token() const { return source_.get_token(); }

    /// Tokens handed out after this call are good again.
    void cancel() { std::exchange(source_, {}).request_stop(); }

private:
    std::stop_source source_;
};

inline void throwIfCancelled(const std::stop_token& token) {
    if (token.stop_requested()) throw CancelledError();
}

namespace detail {

template <typename T>
QCoro::Task<> forwardOutcome(QCoro::Task<T> task, Completer<T> outcome) {
    try {
        T value = co_await std::move(task);
        outcome.complete(std::move(value));
    } catch (...) {
        outcome.fail(std::current_exception());
    }
}

}  // namespace detail

/// The task's outcome, or CancelledError as soon as the token is stopped; the task then runs on unheard.
template <typename T>
QCoro::Task<T> unlessCancelled(QCoro::Task<T> task, std::stop_token token) {
    const Completer<T> outcome;
    const std::stop_callback onStop(token, [outcome] { outcome.fail(CancelledError()); });
    detach(detail::forwardOutcome(std::move(task), outcome));
    co_return co_await outcome.take();
}

}  // namespace qoru
