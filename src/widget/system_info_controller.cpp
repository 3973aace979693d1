/*
 * Polls the clock every second while running, and starts a battery reading only when the minute's
 * text has changed. The reading is awaited, so its result may arrive as a later changed() of its
 * own.
 */
#include "widget/system_info_controller.h"

#include <QPointer>
#include <QTime>

namespace qoru {

SystemInfoController::SystemInfoController(QObject* parent) : QObject(parent) {
    timer_.setInterval(std::chrono::seconds(1));
    connect(&timer_, &QTimer::timeout, this, &SystemInfoController::getCurrentTime);
}

void SystemInfoController::setRunning(bool running) {
    if (running == isRunning()) return;
    running ? timer_.start() : timer_.stop();
    // Shows the time at once instead of after the first second.
    if (running) getCurrentTime();
    emit changed();
}

void SystemInfoController::getCurrentTime() {
    const QString now = QTime::currentTime().toString(u"HH:mm");
    if (std::exchange(timeText_, now) == now) return;
    emit changed();
    detach(updateBattery());
}

QCoro::Task<> SystemInfoController::updateBattery() {
    const QPointer alive(this);
    const auto read = [] { return readBattery(); };
    const auto battery = co_await runInPool(read);
    // The controller may be gone after the wait, so alive is tested before battery_ is touched.
    if (alive && std::exchange(battery_, battery) != battery) emit changed();
}

}  // namespace qoru
