#include "web_view/webview.h"

namespace qoru {

Webview::Webview(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
}

void Webview::setController(WebviewController* controller) {
    if (controller == controller_) return;
    if (controller_) controller_->disconnect(this);
    controller_ = controller;
    if (controller) connect(controller, &WebviewController::initializedChanged, this, &Webview::adoptPage);
    adoptPage();
    emit controllerChanged();
}

void Webview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (page_) page_->setSize(newGeometry.size());
}

void Webview::adoptPage() {
    if (page_) page_->setParentItem(nullptr);
    page_ = controller_ ? controller_->item() : nullptr;
    if (!page_) return;
    page_->setSize(size());
    page_->setParentItem(this);
    page_->setFocus(true);
}

}  // namespace qoru
