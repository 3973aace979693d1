#include "widget/navigator_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>

#include "utils/utils.h"
#include "widget/controller_view.h"

namespace qoru {

NavigatorView::~NavigatorView() {
    // The views go before the controllers they bind to.
    if (window()) window()->disconnect(this);
    for (; !layers_.empty(); layers_.pop_back()) delete layers_.back().view;
}

void NavigatorView::follow(Navigator& navigator) {
    navigator_ = &navigator;
    connect(&navigator, &Navigator::pushed, this, &NavigatorView::add);
    connect(&navigator, &Navigator::removed, this, &NavigatorView::dismiss);
    // Queued, because the mini player's own button may be what closes it.
    connect(&navigator, &Navigator::miniPlayerChanged, this, &NavigatorView::showMiniPlayer, Qt::QueuedConnection);
    connect(window(), &QQuickWindow::activeFocusItemChanged, this, &NavigatorView::keepFocusOnTop,
            Qt::QueuedConnection);
    window()->installEventFilter(this);
    for (const auto& controller : navigator.stack()) add(controller);
}

RouteView* NavigatorView::topView() const {
    const auto top = std::find_if(layers_.rbegin(), layers_.rend(), [](const Layer& layer) { return !layer.leaving; });
    return top == layers_.rend() ? nullptr : top->view;
}

bool NavigatorView::isMoving() const {
    return std::ranges::any_of(layers_, [](const Layer& layer) { return layer.view->isMoving(); });
}

void NavigatorView::add(const std::shared_ptr<PageController>& controller) {
    auto* const view = qobject_cast<RouteView*>(createView(*controller, *this));
    if (!view) {
        Utils::toast(u"无法显示页面 "_s + controller->view());
        QMetaObject::invokeMethod(controller.get(), &PageController::close, Qt::QueuedConnection);
        return;
    }
    connect(view, &RouteView::backRequested, navigator_, &Navigator::back);
    connect(view, &RouteView::settled, this, &NavigatorView::arrange, Qt::QueuedConnection);
    if (!layers_.empty()) view->enter();

    const auto stack = navigator_->stack();
    const auto position = std::ranges::find(stack, controller);
    const bool overlays = controller->kind() == PageController::Kind::overlay && position != stack.begin();
    layers_.push_back({view, controller, overlays ? position[-1] : nullptr});
    ++changes_;
    view->forceActiveFocus();
    if (view->showsMiniPlayer()) showMiniPlayer();
    emit topViewChanged();
}

void NavigatorView::dismiss(const PageController* controller) {
    const auto layer = std::ranges::find(layers_, controller, [](const Layer& l) { return l.controller.get(); });
    if (layer == layers_.end()) return;
    layer->leaving = true;
    layer->view->leave();
    ++changes_;
    arrange();
    if (RouteView* const top = topView()) top->forceActiveFocus();
    emit topViewChanged();
}

void NavigatorView::arrange() {
    bool covered = false;
    for (size_t i = layers_.size(); i-- > 0;) {
        const Layer layer = layers_[i];
        if (layer.leaving && !layer.view->isMoving()) {
            layers_.erase(layers_.begin() + ptrdiff_t(i));
            delete layer.view;
            continue;
        }
        layer.view->setVisible(!covered);
        covered |= layer.controller->kind() == PageController::Kind::page && !layer.view->isMoving();
    }
}

void NavigatorView::showMiniPlayer() {
    const std::shared_ptr<PageController> before = std::exchange(miniPlayer_, navigator_->miniPlayer());
    for (Layer& layer : layers_) {
        if (before != miniPlayer_) delete std::exchange(layer.miniPlayer, nullptr);
        if (!miniPlayer_ || layer.miniPlayer || !layer.view->showsMiniPlayer()) continue;
        layer.miniPlayer = createView(*miniPlayer_, *layer.view);
    }
}

void NavigatorView::keepFocusOnTop() {
    RouteView* const top = topView();
    QQuickItem* const focused = window() ? window()->activeFocusItem() : nullptr;
    if (!top || !focused || focused == top || top->isAncestorOf(focused)) return;
    if (focused == window()->contentItem()) return top->forceActiveFocus();
    if (!isAncestorOf(focused)) return;  // A menu has it.

    // Tab has led out of a dialog: it goes on round to the dialog's other end.
    const bool forward = !QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    QSet<QQuickItem*> passed;
    QQuickItem* next = focused;
    for (; !top->isAncestorOf(next) && !passed.contains(next); next = next->nextItemInFocusChain(forward)) {
        passed.insert(next);
    }
    (top->isAncestorOf(next) ? next : top)->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool NavigatorView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        dropping_ = dropsPress(*static_cast<QPointerEvent*>(event));
        if (dropping_) return true;
        for (const Layer& layer : layers_) {
            if (!layer.leaving) layer.view->arrive();
        }
        break;
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchUpdate: return dropping_;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return std::exchange(dropping_, false);
    default: break;
    }
    return QQuickItem::eventFilter(watched, event);
}

bool NavigatorView::dropsPress(const QPointerEvent& press) {
    const bool touch = press.type() == QEvent::TouchBegin;
    const Press now{press.timestamp(), press.points().constFirst().globalPosition(),
                    touch ? Qt::LeftButton : static_cast<const QMouseEvent&>(press).button(), changes_};
    const std::optional<Press> before = std::exchange(lastPress_, now);
    if (!before || before->changes == now.changes || before->button != now.button) return false;
    if (now.button == Qt::BackButton) return false;

    // As the platform tells a double click from two clicks.
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const qreal reach = touch ? hints.touchDoubleTapDistance() : hints.mouseDoubleClickDistance();
    const QPointF moved = now.place - before->place;
    const bool doubleClick = now.time - before->time < quint64(hints.mouseDoubleClickInterval()) &&
                             qAbs(moved.x()) <= reach && qAbs(moved.y()) <= reach;
    return doubleClick && !goesBack(press.points().constFirst().scenePosition(), now.button);
}

bool NavigatorView::goesBack(QPointF scenePosition, Qt::MouseButton button) const {
    for (QQuickItem* item = pressedItem(window()->contentItem(), scenePosition, button); item;
         item = item->parentItem()) {
        if (item->objectName() == kBackControlName) return true;
    }
    return false;
}

// As the window delivers a press: to the last drawn of the items under it that takes the button.
QQuickItem* NavigatorView::pressedItem(QQuickItem* item, QPointF scenePosition, Qt::MouseButton button) {
    if (!item->isVisible() || !item->isEnabled()) return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePosition));
    if (item->clip() && !inside) return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem* const pressed = pressedItem(*child, scenePosition, button)) return pressed;
    }
    return inside && item->acceptedMouseButtons().testFlag(button) ? item : nullptr;
}

}  // namespace qoru
