#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace qoru {

/// Runs calls on the thread that this object lives on, one at a time from its event loop and in the order
/// posted. Any thread may post.
///
/// Unlike a queued QMetaObject::invokeMethod of a lambda, the call crosses under a lock of ours, and Qt's
/// queued call holds nothing of ours: so the thread sanitizer sees the order, which it cannot in Qt's own
/// locks, as Qt is not built with it.
class CallQueue : public QObject {
    Q_OBJECT

public:
    void post(std::function<void()> call);

private:
    Q_INVOKABLE void runNext();

    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
};

}  // namespace qoru
