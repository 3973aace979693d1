#include "platform/color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "utils/text.h"

namespace qoru {
namespace {

const QString kPortal = u"org.freedesktop.portal.Desktop"_s;
const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kSettings = u"org.freedesktop.portal.Settings"_s;
const QString kGroup = u"org.freedesktop.appearance"_s;
const QString kKey = u"color-scheme"_s;
constexpr uint kPrefersDark = 1;

}  // namespace

ColorScheme& ColorScheme::instance() {
    static ColorScheme scheme;
    return scheme;
}

void ColorScheme::followDesktop() {
    qRegisterMetaType<QDBusVariant>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // From any sender: naming one would make Qt wait for the bus to tell who owns the name.
    bus.connect({}, kPortalPath, kSettings, u"SettingChanged"_s, this,
                SLOT(takeSetting(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, u"Read"_s);
    read << kGroup << kKey;
    bus.callWithCallback(read, this, SLOT(takePreference(QDBusVariant)));
}

void ColorScheme::setDark(bool dark) {
    if (std::exchange(dark_, dark) != dark) emit darkChanged();
}

void ColorScheme::takePreference(const QDBusVariant& value) {
    // "Read" wraps the value in one more variant than the signal does.
    QVariant plain = value.variant();
    if (plain.metaType() == QMetaType::fromType<QDBusVariant>()) plain = plain.value<QDBusVariant>().variant();
    setDark(plain.toUInt() == kPrefersDark);
}

void ColorScheme::takeSetting(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group == kGroup && key == kKey) takePreference(value);
}

}  // namespace qoru
