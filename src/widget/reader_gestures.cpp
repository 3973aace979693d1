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
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ReaderGestures::record(const QMouseEvent& event) {
    recent_.push_back({event.position(), event.timestamp()});
    while (event.timestamp() - recent_.front().time > kRecentMilliseconds) recent_.pop_front();
}

void ReaderGestures::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->position();
    recent_.clear();
    record(*event);
}

void ReaderGestures::mouseMoveEvent(QMouseEvent* event) {
    record(*event);
    if (!dragging_) {
        if (QLineF(pressed_, event->position()).length() < QGuiApplication::styleHints()->startDragDistance()) return;
        dragging_ = true;
        emit dragStarted(pressed_);
    }
    emit dragMoved(event->position());
}

void ReaderGestures::mouseReleaseEvent(QMouseEvent* event) {
    if (!std::exchange(dragging_, false)) {
        emit tapped(event->scenePosition());
        return;
    }
    record(*event);
    const double seconds = double(event->timestamp() - recent_.front().time) / 1000;
    emit dragEnded(seconds > 0 ? (event->position() - recent_.front().position) / seconds : QPointF());
}

void ReaderGestures::mouseUngrabEvent() {
    if (std::exchange(dragging_, false)) emit dragEnded({});
}

void ReaderGestures::wheelEvent(QWheelEvent* event) {
    event->setAccepted(takesWheel_);
    if (!takesWheel_ || event->phase() == Qt::ScrollMomentum) return;
    const int angle = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    wheelAngle_ = wheelAngle_ * angle > 0 ? wheelAngle_ + angle : angle;
    if (std::abs(wheelAngle_) >= QWheelEvent::DefaultDeltasPerStep) emit wheelTurned(std::exchange(wheelAngle_, 0) < 0);
}

}  // namespace qoru
