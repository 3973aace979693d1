/*
 * Asks the desktop's screen saver over the session bus to hold off, and later to resume, without
 * blocking on an answer. The pending request itself is the enabled state, and disabling passes it
 * to a watcher that sends the cookie back.
 */
#include "platform/wake_lock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingReply>

#include "utils/text.h"

namespace qoru {
namespace {

QDBusPendingCall callScreenSaver(const QString& method, const QVariantList& arguments) {
    const QString service = u"org.freedesktop.ScreenSaver"_s;
    QDBusMessage call = QDBusMessage::createMethodCall(service, u"/org/freedesktop/ScreenSaver"_s, service, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(call);
}

/// The cookie that ends the lock is the answer to the request, which may still be on its way.
void release(const QDBusPendingCall& request) {
    // The application is the parent, since the WakeLock may be gone before the answer arrives.
    auto* const watcher = new QDBusPendingCallWatcher(request, QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> cookie = *finished;
        // A refused request has no cookie, and so nothing to undo.
        if (cookie.isValid()) callScreenSaver(u"UnInhibit"_s, {cookie.value()});
        finished->deleteLater();
    });
}

}  // namespace

WakeLock::WakeLock() = default;

WakeLock::~WakeLock() {
    setEnabled(false);
}

void WakeLock::setEnabled(bool enabled) {
    // A second request would replace the first and lose the cookie that ends it.
    if (enabled == isEnabled()) return;
    if (enabled) {
        const QVariantList whoAndWhy{QCoreApplication::applicationName(), u"保持屏幕常亮"_s};
        request_ = std::make_unique<QDBusPendingCall>(callScreenSaver(u"Inhibit"_s, whoAndWhy));
    } else {
        release(*std::exchange(request_, nullptr));
    }
}

}  // namespace qoru
