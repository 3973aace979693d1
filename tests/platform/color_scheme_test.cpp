#include "platform/color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>

#include "support/testing.h"

namespace qoru {
namespace {

const QString kPath = u"/org/freedesktop/portal/desktop"_s;

/// A desktop that prefers dark colours.
class Portal : public QDBusVirtualObject {
    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
        // The reply to Read wraps the number in two variants, whereas the signal sent below wraps
        // it in one.
        const QVariant wrapped = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1U))));
        // Returning false for another call leaves it to Qt to answer with an error.
        return call.member() == "Read" &&
               call.arguments() == QVariantList{"org.freedesktop.appearance", "color-scheme"} &&
               bus.send(call.createReply(wrapped));
    }
};

TEST(ColorScheme, FollowsTheDesktopPortal) {
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    const auto stop = qScopeGuard([&] {
        daemon.terminate();
        daemon.waitForFinished();
    });
    ASSERT_TRUE(waitUntil([&] { return daemon.canReadLine(); }));
    const QByteArray address = daemon.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    Portal portal;
    // A connection of its own, so that the portal and the program are separate peers on the bus.
    QDBusConnection bus = QDBusConnection::connectToBus(address, "portal");
    ASSERT_TRUE(bus.registerVirtualObject(kPath, &portal) && bus.registerService("org.freedesktop.portal.Desktop"));

    ColorScheme& scheme = ColorScheme::instance();
    QList<bool> changes;
    QObject::connect(&scheme, &ColorScheme::darkChanged, &portal, [&] { changes.append(scheme.isDark()); });
    scheme.followDesktop();
    ASSERT_TRUE(waitUntil([&] { return scheme.isDark(); }));

    // After the first true, 2 gives false, contrast is another setting and is ignored, 0 is still
    // not dark and so changes nothing, and 1 gives true again.
    for (const auto& [key, value] :
         {std::pair{"color-scheme", 2U}, {"contrast", 1U}, {"color-scheme", 0U}, {"color-scheme", 1U}}) {
        bus.send(QDBusMessage::createSignal(kPath, "org.freedesktop.portal.Settings", "SettingChanged")
                 << "org.freedesktop.appearance" << key << QVariant::fromValue(QDBusVariant(value)));
    }
    ASSERT_TRUE(waitUntil([&] { return changes.size() >= 3; }));
    // The round trip lets any signal that is still on its way arrive.
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(bus.baseService(), "/", "org.freedesktop.DBus.Peer", "Ping"));
    QCoreApplication::processEvents();
    EXPECT_THAT(changes, testing::ElementsAre(true, false, true));
}

}  // namespace
}  // namespace qoru
