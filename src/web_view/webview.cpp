/*
 * Places a controller's page inside a Qt Quick item and paints a backdrop behind it. Setting a
 * controller, or its initialisation later on, leads to adoptPage, which swaps the old page for the
 * new one. From then on the page follows the size of this item, and an event filter on the window
 * catches Esc.
 */
#include "web_view/webview.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace qoru {
namespace {

constexpr QRgb kLightBackdrop = 0xFFFFFFFF;
/// The dark surface of the program's own pages.
constexpr QRgb kDarkBackdrop = 0xFF1B1B1F;

}  // namespace

Webview::Webview(QQuickItem* parent) : QQuickItem(parent) {
    // Without ItemHasContents updatePaintNode would not be called. The focus scope lets the page
    // hold focus within this item without taking it from the rest of the window.
    setFlags(ItemIsFocusScope | ItemHasContents);
}

void Webview::setController(WebviewController* controller) {
    if (controller == controller_) return;
    if (controller_) controller_->disconnect(this);
    controller_ = controller;
    if (controller) connect(controller, &WebviewController::initializedChanged, this, &Webview::adoptPage);
    // Shows a page that exists already; for a controller not yet initialised, the signal brings a
    // second call.
    adoptPage();
    emit controllerChanged();
}

void Webview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
    if (page_) page_->setSize(newGeometry.size());
}

void Webview::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange && data.window) data.window->installEventFilter(this);
}

// The page would keep every key to itself, so Esc is taken from the window and passed up from here.
bool Webview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched != window() || !hasActiveFocus()) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    for (QQuickItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        // Each ancestor gets the event marked as accepted, as the one before has ignored it. If
        // none keeps it, false lets Esc travel on to the page.
        event->accept();
        QCoreApplication::sendEvent(ancestor, event);
        if (event->isAccepted()) return true;
    }
    return false;
}

QSGNode* Webview::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/) {
    auto* backdrop = static_cast<QSGRectangleNode*>(node);
    // Null on the first paint; later the scene graph hands back the same node, which it owns.
    if (!backdrop) backdrop = window()->createRectangleNode();
    backdrop->setRect(boundingRect());
    backdrop->setColor(QColor(WebviewController::darkPages() ? kDarkBackdrop : kLightBackdrop));
    return backdrop;
}

void Webview::adoptPage() {
    update();
    if (page_) page_->setParentItem(nullptr);
    page_ = controller_ ? controller_->item() : nullptr;
    if (!page_) return;
    page_->setSize(size());
    page_->setParentItem(this);
    page_->setFocus(true);
}

}  // namespace qoru
