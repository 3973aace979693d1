#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace qoru {

/// Generous, because only a failing test ever waits this long.
inline constexpr std::chrono::seconds kPatience{60};

/// Runs the event loop until the condition holds; false if it never does.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience);

/// Runs the event loop until the task ends; gives its result or throws what it threw.
template <typename T>
T await(QCoro::Task<T> task) {
    if (!waitUntil([&] { return task.isReady(); })) throw std::logic_error("the task never ended");
    return task.operator co_await().await_resume();
}

}  // namespace qoru
