#include "support/waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace qoru {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    using namespace std::chrono_literals;
    // Wakes the loop for conditions that change without an event.
    QTimer pulse;
    pulse.start(10ms);
    const QDeadlineTimer deadline(patience);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

}  // namespace qoru
