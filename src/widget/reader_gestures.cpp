/*
 * Turns mouse events into taps, long presses, double taps and drags, and wheel angles into steps.
 * A press starts the hold timer and a fresh list of samples. A move past the drag distance stops
 * the timer and makes the press a drag; the release then ends that drag or, without one, counts as
 * a tap.
 */
#include "widget/reader_gestures.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

namespace qoru {
namespace {

/// A drag's velocity is that of its last moments.
constexpr quint64 kRecentMilliseconds = 100;

}  // namespace

ReaderGestures::ReaderGestures(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    held_.setSingleShot(true);
    held_.callOnTimeout(this, &ReaderGestures::longPressed);
}

void ReaderGestures::record(const QMouseEvent& event) {
    // The new sample's own age is 0, so the loop below stops there and recent_ is not left empty.
    recent_.push_back({event.position(), event.timestamp()});
    while (event.timestamp() - recent_.front().time > kRecentMilliseconds) recent_.pop_front();
}

void ReaderGestures::mousePressEvent(QMouseEvent* event) {
    doubleTapping_ = false;
    if (event->button() == Qt::RightButton) {
        emit longPressed();
        return;
    }
    held_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    pressed_ = event->position();
    recent_.clear();
    record(*event);
}

void ReaderGestures::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    record(*event);
    if (!dragging_) {
        if (QLineF(pressed_, event->position()).length() < QGuiApplication::styleHints()->startDragDistance()) return;
        held_.stop();
        dragging_ = true;
        // Starts at the press, so the dragMoved that follows at once makes up the way to the
        // threshold.
        emit dragStarted(pressed_);
    }
    emit dragMoved(event->position());
}

void ReaderGestures::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    held_.stop();
    if (std::exchange(doubleTapping_, false)) return;
    if (!std::exchange(dragging_, false)) {
        emit tapped(event->scenePosition());
        return;
    }
    record(*event);
    // 30 pixels in the last 50 ms give 600 a second. After a rest of more than 100 ms only the
    // release's own sample is left, so the time and the velocity are 0.
    const double seconds = double(event->timestamp() - recent_.front().time) / 1000;
    emit dragEnded(seconds > 0 ? (event->position() - recent_.front().position) / seconds : QPointF());
}

void ReaderGestures::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!takesDoubleTap_ || event->button() != Qt::LeftButton) return QQuickItem::mouseDoubleClickEvent(event);
    doubleTapping_ = true;
    emit doubleTapped(event->scenePosition());
}

void ReaderGestures::mouseUngrabEvent() {
    held_.stop();
    if (std::exchange(dragging_, false)) emit dragEnded({});
}

void ReaderGestures::wheelEvent(QWheelEvent* event) {
    event->setAccepted(takesWheel_);
    if (!takesWheel_ || event->phase() == Qt::ScrollMomentum) return;
    const int angle = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // Small angles add up until the direction changes: 40, 40 and 40 make the 120 of a notch, but
    // 80 and then -40 leave -40.
    wheelAngle_ = wheelAngle_ * angle > 0 ? wheelAngle_ + angle : angle;
    if (std::abs(wheelAngle_) >= QWheelEvent::DefaultDeltasPerStep) emit wheelTurned(std::exchange(wheelAngle_, 0) < 0);
}

}  // namespace qoru
