/*
 * Scrolls a Flickable by wheel, keys and focus, reaching it through its property names. An event
 * filter sees the list's wheel and key events before the list does. Wheel notches, arrow and page
 * keys and revealed items go through glideBy(), whose animation feeds moveBy() in small
 * differences; touchpads and jumps call moveBy() directly. moveBy() is where the position is
 * clamped and the ends are reported. The list is the parent, known from componentComplete() on.
 */
#include "widget/scroller.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>

namespace qoru {
namespace {

constexpr qreal kWheelStep = 110;
constexpr qreal kArrowStep = 56;
constexpr qreal kPageShare = 0.9;
constexpr qreal kRevealMargin = 12;
constexpr int kGlideMilliseconds = 160;

}  // namespace

// The focus may be in a web view, whose items carry no type information for the sanitizer to check.
__attribute__((no_sanitize("vptr"))) void stopTyping(const QQuickItem& item) {
    // Only items that accept an input method lose the focus; a focused button or list keeps it.
    QQuickItem* const focused = item.window() ? item.window()->activeFocusItem() : nullptr;
    if (focused && focused->flags().testFlag(QQuickItem::ItemAcceptsInputMethod)) focused->setFocus(false);
}

Scroller::Scroller(QObject* parent) : QObject(parent) {
    glide_.setDuration(kGlideMilliseconds);
    glide_.setEasingCurve(QEasingCurve::OutCubic);
    glide_.setStartValue(0.0);
    // By differences, because a list's coordinates shift as it learns the sizes of its rows.
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Setting a new end value on the stopped animation also reports a value, which must not
        // scroll the list.
        if (!isMoving()) return;
        // Whole pixels, without losing the remainders: 10.4 and then 25.7 move the list by 10 and
        // by 16, 26 in all.
        const qreal glided = std::round(value.toReal());
        moveBy(glided - std::exchange(glided_, glided));
    });
}

void Scroller::componentComplete() {
    list_ = qobject_cast<QQuickItem*>(parent());
    list_->installEventFilter(this);
    // Connected by name, because Flickable's C++ class is not part of Qt's public API.
    connect(list_, SIGNAL(dragStarted()), this, SLOT(yieldToDrag()));
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, &Scroller::revealFocus, Qt::DirectConnection);
}

Scroller* Scroller::within(const QQuickItem& item) {
    if (!item.isVisible()) return nullptr;
    auto* const own = item.findChild<Scroller*>(QString(), Qt::FindDirectChildrenOnly);
    if (own && !own->horizontal_) return own;
    // Searched from the last child back, since later siblings are painted over earlier ones of the
    // same z. A horizontal list is not returned itself, but its children are still searched.
    const QList<QQuickItem*> children = item.childItems();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Scroller* const found = within(**child)) return found;
    }
    return nullptr;
}

bool Scroller::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        // Never Flickable's own handling; what is not used here goes to the list around this one.
        event->setAccepted(handleWheel(*static_cast<QWheelEvent*>(event)));
        return true;
    }
    if (event->type() != QEvent::KeyPress || !handleKey(*static_cast<QKeyEvent*>(event))) return false;
    event->accept();
    return true;
}

bool Scroller::handleWheel(const QWheelEvent& event) {
    if (!list_->property("interactive").toBool()) return false;
    // Turning the wheel down gives a negative delta and must raise the position, hence the minus.
    // A horizontal list follows an ordinary wheel too, when there is no sideways delta.
    const auto along = [this](QPoint delta) { return horizontal_ && delta.x() != 0 ? -delta.x() : -delta.y(); };
    const bool touchpad = event.phase() != Qt::NoScrollPhase && !event.pixelDelta().isNull();
    // A notch of -120 becomes 110 pixels forward, and a finer step of -30 becomes 27.5.
    const qreal distance = touchpad ? along(event.pixelDelta())
                                    : along(event.angleDelta()) * kWheelStep / int(QWheelEvent::DefaultDeltasPerStep);
    const bool hasRoom = distance > 0 ? position() < range().last : position() > range().first;
    // A touchpad's deltas are followed directly. Without room the position stays, but moveBy()
    // still reports the push against the end.
    if (touchpad || !hasRoom) {
        moveBy(distance);
    } else {
        glideBy(distance);
    }
    return hasRoom;
}

bool Scroller::handleKey(const QKeyEvent& event) {
    if (horizontal_ || !takesKeys_) return false;
    switch (event.key()) {
    case Qt::Key_Up: glideBy(-kArrowStep); return true;
    case Qt::Key_Down: glideBy(kArrowStep); return true;
    case Qt::Key_PageUp: glideBy(-extent() * kPageShare); return true;
    case Qt::Key_PageDown: glideBy(extent() * kPageShare); return true;
    case Qt::Key_Home: jump(false); return true;
    case Qt::Key_End: jump(true); return true;
    case Qt::Key_F5: emit refreshRequested(); return true;
    default: return false;
    }
}

void Scroller::reveal(QQuickItem* item) {
    if (!item || !list_) return;
    // In the list's own coordinates, where 0 is the edge in sight and not the start of the
    // content.
    const QRectF box = list_->mapRectFromItem(item, item->boundingRect());
    const qreal before = (horizontal_ ? box.left() : box.top()) - kRevealMargin;
    const qreal beyond = (horizontal_ ? box.right() : box.bottom()) + kRevealMargin - extent();
    // The smaller of the two moves is enough: in a list 600 high, an item from -30 to 10 gives -42
    // and -578, so it glides by -42. An item that fills the view gives opposite signs and stays.
    if (before < 0 && beyond < 0) glideBy(std::max(before, beyond));
    if (before > 0 && beyond > 0) glideBy(std::min(before, beyond));
}

void Scroller::revealFocus(QObject* focused) {
    // The focus may be anywhere, in a web view's items too, which carry no type information: nothing is
    // asked of it until it is known to be in this list.
    QQuickItem* const item = list_->window() ? list_->window()->activeFocusItem() : nullptr;
    if (!item || item != focused || !list_->isAncestorOf(item)) return;
    const int reason = item->property("focusReason").toInt();
    // An item without the property reads as 0, the mouse's reason, and moves nothing.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
    // The distance is measured from the present position, so what is left of a running glide must
    // not be added to it.
    glide_.stop();
    reveal(item);
}

void Scroller::yieldToDrag() {
    glide_.stop();
    stopTyping(*list_);
}

qreal Scroller::number(const char* ifHorizontal, const char* ifVertical) const {
    return list_->property(horizontal_ ? ifHorizontal : ifVertical).toReal();
}

Scroller::Range Scroller::range() const {
    const qreal origin = number("originX", "originY");
    // With an origin of -100, a content height of 2000, margins of 10 and 20 and a view of 600,
    // the range is -110 to 1320. Content shorter than the view makes both ends equal.
    const qreal first = origin - number("leftMargin", "topMargin");
    const qreal end = origin + number("contentWidth", "contentHeight") + number("rightMargin", "bottomMargin");
    return {first, std::max(first, end - extent())};
}

void Scroller::glideBy(qreal distance) {
    // Must be read before stop(), after which isMoving() is false.
    const qreal pending = isMoving() ? glide_.endValue().toReal() - glided_ : 0;
    glide_.stop();
    glided_ = 0;
    // Quick notches add up: a second 110 after 40 of the first leaves 70 + 110 = 180. A turn the
    // other way drops the rest.
    glide_.setEndValue(pending * distance > 0 ? pending + distance : distance);
    glide_.start();
}

void Scroller::moveBy(qreal distance) {
    if (distance == 0) return;
    const auto [first, last] = range();
    const qreal wanted = position() + distance;
    list_->setProperty(horizontal_ ? "contentX" : "contentY", std::clamp(wanted, first, last));
    // The range is read again, because scrolling can make the list learn new row sizes and move
    // its end.
    if (distance > 0 && wanted >= range().last) {
        glide_.stop();
        emit endReached();
    } else if (distance < 0 && wanted <= range().first) {
        glide_.stop();
        emit startReached();
    }
}

void Scroller::jump(bool toEnd) {
    glide_.stop();
    // A view of rows knows where its ends are only once it has been there.
    if (list_->inherits("QQuickItemView")) {
        QMetaObject::invokeMethod(list_, toEnd ? "positionViewAtEnd" : "positionViewAtBeginning");
    }
    // The extra 1 keeps the distance from being 0 when all the content fits, so that moveBy()
    // still reports the end.
    const qreal whole = range().last - range().first + 1;
    moveBy(toEnd ? whole : -whole);
}

}  // namespace qoru
