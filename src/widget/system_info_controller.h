/*
 * Holds the last clock text and battery reading for QML, with one changed() signal for all
 * properties. The timer's own state serves as the running flag, so there is no second one to keep
 * in step.
 */
#pragma once

#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "platform/battery.h"
#include "utils/async.h"

namespace qoru {

/// The clock and the battery for a reader's footer. Both are read again as the minute changes.
class SystemInfoController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY changed)
    /// 09:05.
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY changed)
    Q_PROPERTY(int batteryLevel READ batteryLevel NOTIFY changed)
    Q_PROPERTY(bool charging READ isCharging NOTIFY changed)

public:
    explicit SystemInfoController(QObject* parent = nullptr);

    bool isRunning() const { return timer_.isActive(); }
    void setRunning(bool running);

    QString timeText() const { return timeText_; }
    bool hasBattery() const { return battery_.has_value(); }
    // Also 0 when there is no battery or no reading yet; hasBattery() tells these from an empty
    // one.
    int batteryLevel() const { return battery_ ? battery_->level : 0; }
    bool isCharging() const { return battery_ && battery_->charging; }

signals:
    void changed();

private:
    void getCurrentTime();
    QCoro::Task<> updateBattery();

    QTimer timer_;
    // Empty until the first run, and kept when the clock is stopped.
    QString timeText_;
    std::optional<BatteryStatus> battery_;
};

}  // namespace qoru
