#pragma once

#include <QString>

#include <optional>

namespace qoru {

struct BatteryStatus {
    int level = 0;  ///< Percent.
    bool charging = false;

    bool operator==(const BatteryStatus&) const = default;
};

/// The machine's own battery, not that of a mouse or a headset; nothing when it has none.
/// Some firmware answers slowly, so this belongs on the thread pool.
std::optional<BatteryStatus> readBattery(const QString& supplies = QStringLiteral("/sys/class/power_supply"));

}  // namespace qoru
