#pragma once

#include <QtGlobal>

#include <memory>

class QDBusPendingCall;

namespace qoru {

/// Keeps the screen on while it is enabled and lives. It never waits for the desktop, and has no effect
/// on one that offers no such service.
class WakeLock {
public:
    WakeLock();
    ~WakeLock();
    Q_DISABLE_COPY_MOVE(WakeLock)

    bool isEnabled() const { return request_ != nullptr; }
    void setEnabled(bool enabled);

private:
    std::unique_ptr<QDBusPendingCall> request_;
};

}  // namespace qoru
