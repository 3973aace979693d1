/*
 * Animates a view's presence and sorts the input that reaches its root. enter(), arrive() and
 * leave() share one animation, and settled() follows when it runs to its end. Keys go to back()
 * first and then to a Scroller found inside the view, while presses and the wheel stop here.
 */
#include "widget/route_view.h"

#include "widget/scroller.h"

namespace qoru {
namespace {

constexpr int kEnterMilliseconds = 220;
constexpr int kLeaveMilliseconds = 150;

}  // namespace

RouteView::RouteView(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    transition_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&transition_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The animation also reports values while it is stopped and moveTo() sets its ends; those
        // must not reach presence_.
        if (!isMoving()) return;
        presence_ = value.toReal();
        emit presenceChanged();
    });
    connect(&transition_, &QVariantAnimation::finished, this, &RouteView::settled);
}

void RouteView::setKeepClear(QQuickItem* item) {
    if (keepClear_ == item) return;
    keepClear_ = item;
    emit keepClearChanged();
}

void RouteView::enter() {
    canGoBack_ = true;
    presence_ = 0;
    emit canGoBackChanged();
    emit presenceChanged();
    moveTo(1, kEnterMilliseconds);
}

void RouteView::arrive() {
    // The end value tells coming from going, so a view that leaves is not cut short. Jumping to
    // the last moment still emits the final presence and settled().
    if (isMoving() && transition_.endValue().toReal() == 1) transition_.setCurrentTime(transition_.duration());
}

void RouteView::leave() {
    setEnabled(false);
    moveTo(0, kLeaveMilliseconds);
}

void RouteView::moveTo(qreal presence, int milliseconds) {
    transition_.stop();
    // Starts from where the view is: one that leaves at 0.6 goes from 0.6 to 0 without a jump.
    transition_.setStartValue(presence_);
    transition_.setEndValue(presence);
    transition_.setDuration(milliseconds);
    transition_.start();
}

void RouteView::keyPressEvent(QKeyEvent* event) {
    if (canGoBack_ && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)) {
        // Repeats are swallowed, so holding Esc asks to go back only once.
        if (!event->isAutoRepeat()) back();
        return;
    }
    Scroller* const scroller = Scroller::within(*this);
    event->setAccepted(scroller && scroller->handleKey(*event));
}

void RouteView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        back();
    } else {
        stopTyping(*this);
    }
}

void RouteView::wheelEvent(QWheelEvent* event) {
    event->accept();
}

}  // namespace qoru
