/*
 * Lays out power supplies in a temporary folder, as Linux does under /sys/class/power_supply, and
 * checks which battery is reported.
 */
#include "platform/battery.h"

#include <QTemporaryDir>

#include "support/testing.h"
#include "utils/files.h"

namespace qoru {
namespace {

TEST(Battery, IsTheMachinesOwnOrNone) {
    const QTemporaryDir supplies;
    const auto write = [&](const char* file, const char* value) { writeFile(supplies.filePath(file), value); };
    write("AC/type", "Mains\n");
    write("a_mouse/type", "Battery\n");
    // This scope marks a battery that powers a peripheral; BAT0 below has no scope and counts.
    write("a_mouse/scope", "Device\n");
    write("a_mouse/capacity", "5\n");
    EXPECT_EQ(readBattery(supplies.path()), std::nullopt);

    write("BAT0/type", "Battery\n");
    write("BAT0/capacity", "73\n");
    write("BAT0/status", "Charging\n");
    EXPECT_EQ(readBattery(supplies.path()), (BatteryStatus{73, true}));
}

}  // namespace
}  // namespace qoru
