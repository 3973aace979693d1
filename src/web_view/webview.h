#pragma once

#include <QPointer>
#include <QQuickItem>

#include "web_view/webview_controller.h"

namespace qoru {

struct WebviewControllerType {
    Q_GADGET
    QML_FOREIGN(qoru::WebviewController)
    QML_ANONYMOUS
};

/// Shows the page of a displayed WebviewController, which it does not own; empty until that is
/// initialised. The page is an item of the window, so pointer, wheel, keys and input method reach it
/// as they reach any other. Only Esc goes to the items around it first.
///
/// The page is transparent, over a backdrop that keeps its text readable: white, or dark where the engine
/// darkens pages, since a page that names no colours then has light text.
class Webview : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qoru::WebviewController* controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit Webview(QQuickItem* parent = nullptr);

    WebviewController* controller() const { return controller_; }
    void setController(WebviewController* controller);

signals:
    void controllerChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void adoptPage();

    QPointer<WebviewController> controller_;
    QPointer<QQuickItem> page_;
};

}  // namespace qoru
