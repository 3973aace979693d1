/*
 * Picks the first supply in a folder of one-value attribute files that is the machine's own
 * battery and has a readable charge.
 */
#include "platform/battery.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include "utils/text.h"

namespace qoru {

std::optional<BatteryStatus> readBattery(const QString& supplies) {
    for (const QFileInfo& supply : QDir(supplies).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto attribute = [&supply](const QString& name) {
            QFile file(supply.filePath() + u'/' + name);
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        };
        // A missing file reads as empty, so a battery without a scope still counts.
        if (attribute(u"type"_s) != "Battery" || attribute(u"scope"_s) == "Device") continue;
        bool known = false;
        const int level = attribute(u"capacity"_s).toInt(&known);
        // A capacity that is missing or not a number passes the turn to the next supply.
        if (known) return BatteryStatus{std::clamp(level, 0, 100), attribute(u"status"_s) == "Charging"};
    }
    return std::nullopt;
}

}  // namespace qoru
