#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "companion/protocol.h"

namespace qoru::companion {

/// The network thread's calls to the program. They go over in batches, so that a small answer costs
/// the program's event loop one wake-up.
class CallbackQueue {
public:
    explicit CallbackQueue(Host& host) : host_(host) {}

    /// `size` is the number of body bytes in the arguments.
    void add(qint64 handle, QVariantList arguments, qsizetype size = 0);

    /// Hands the batch over, then waits while the program has too many bytes yet to take.
    void flush();

    /// These two come from the program's thread.
    void finish(qint64 number);
    void stopWaiting();

private:
    struct Unfinished {
        qint64 number;
        qsizetype size;
    };

    Host& host_;
    QList<CallbackCall> batch_;
    qint64 lastNumber_ = 0;

    std::mutex mutex_;
    std::condition_variable progressed_;
    std::deque<Unfinished> unfinished_;
    qsizetype backlog_ = 0;
    bool stopped_ = false;
};

}  // namespace qoru::companion
