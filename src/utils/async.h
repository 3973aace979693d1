#pragma once

#include <QCoro/QCoroTask>
#include <QThreadPool>

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "utils/handover.h"

// A trap in QCoro 0.8: `co_return x;` moves from any non-const lvalue, a member included.
// Return a copy or `std::as_const(x)` when x lives on.

namespace qoru {

namespace detail {

/// The part of a Completer that does not depend on its value's type.
class Completion {
public:
    bool isCompleted() const;

    /// False when the outcome is there already and the coroutine should just go on.
    bool suspend(std::coroutine_handle<> waiter);

    /// Runs `store` and wakes the waiters, unless an outcome was stored before.
    template <typename Store>
    void settle(Store store) {
        const std::scoped_lock lock(mutex_);
        if (completed_) return;
        store();
        wakeWaiters();
    }

private:
    void wakeWaiters();

    mutable std::mutex mutex_;
    bool completed_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace detail

/// A result that arrives later: the bridge from a callback or another thread to a coroutine.
///
/// Copies share one outcome. Any thread may complete it, and only the first outcome counts. Waiters
/// resume from the UI thread's event loop, never inside `complete` or `fail`; they wait for ever if
/// nobody completes it.
template <typename T = void>
class Completer {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State : detail::Completion {
        std::optional<Value> value;
        std::exception_ptr error;
    };

public:
    template <typename... Args>
    void complete(Args&&... value) const {
        state_->settle([&] { state_->value.emplace(std::forward<Args>(value)...); });
    }

    void fail(std::exception_ptr error) const {
        state_->settle([&] { state_->error = std::move(error); });
    }

    void fail(const std::derived_from<std::exception> auto& error) const { fail(std::make_exception_ptr(error)); }

    /// Completes with what `work` returns, or fails with what it throws.
    template <typename Work>
    void completeWith(Work&& work) const {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                complete();
            } else {
                complete(work());
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    bool isCompleted() const { return state_->isCompleted(); }

    /// A copy of the value, for any number of waiters.
    QCoro::Task<T> future() const { return wait<false>(state_); }

    /// The value itself, for the only waiter.
    QCoro::Task<T> take() const { return wait<true>(state_); }

private:
    struct Awaiter {
        detail::Completion* completion;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> waiter) const { return completion->suspend(waiter); }
        void await_resume() const noexcept {}
    };

    template <bool kTake>
    static QCoro::Task<T> wait(std::shared_ptr<State> state) {
        Awaiter awaiter{state.get()};
        co_await awaiter;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (std::is_void_v<T>) {
            co_return;
        } else if constexpr (kTake) {
            co_return std::move(*state->value);
        } else {
            co_return T(*state->value);
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// How many coroutines wait for a Completer, counting those whose outcome has come and that have yet to
/// resume. Work that is under way waits for one, so none is under way when this is 0. For tests.
int waitingCoroutines();

/// Runs `work` on the thread pool and hands its result, or its exception, back to the UI thread.
/// With GCC 12, name a capturing lambda before passing it inside a `co_await` expression.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> runInPool(Work work) {
    const Completer<std::invoke_result_t<Work&>> done;
    startIn(*QThreadPool::globalInstance(),
            [done, shared = std::make_shared<Work>(std::move(work))] { done.completeWith(*shared); });
    return done.take();
}

namespace detail {

void logDetachedFailure(const std::exception& error);

template <typename T>
QCoro::Task<> watchDetached(QCoro::Task<T> task) {
    try {
        co_await task;
    } catch (const std::exception& error) {
        logDetachedFailure(error);
    }
}

}  // namespace detail

/// Lets a task run on with nobody waiting for it. Its failure goes to the console, unless it was cancelled.
template <typename T>
void detach(QCoro::Task<T> task) {
    detail::watchDetached(std::move(task));
}

}  // namespace qoru
