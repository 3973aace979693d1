#pragma once

#include <QtGlobal>

#include <chrono>

namespace qoru {

/// Microseconds since the epoch.
inline qint64 nowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

/// Milliseconds since the epoch, the unit of every stored time.
inline qint64 nowMilliseconds() {
    return nowMicroseconds() / 1000;
}

}  // namespace qoru
