/*
 * Finds the QML file for a controller's view name and builds the item from it. ControllerView does
 * this once, when its own properties, the controller among them, have been set.
 */
#include "widget/controller_view.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQmlProperty>

#include "utils/text.h"

namespace qoru {

QUrl viewUrl(QString view) {
    // "Qoru.Home/HomePage" gives "qrc:/qt-project.org/imports/Qoru/Home/HomePage.qml".
    return u"qrc:/qt-project.org/imports/%1.qml"_s.arg(view.replace(u'.', u'/'));
}

QQuickItem* createView(PageController& controller, QQuickItem& parent) {
    QQmlEngine* const engine = qmlEngine(&parent);
    QQmlComponent component(engine, viewUrl(controller.view()));
    auto* const view =
        component.isReady() ? qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext())) : nullptr;
    if (view) {
        // Creation is split in two so that the controller and the parent are in place before
        // `completeCreate` finishes the bindings.
        component.setInitialProperties(view, {{u"controller"_s, QVariant::fromValue(controller.viewController())}});
        view->setParent(&parent);
        view->setParentItem(&parent);
        view->setSize(parent.size());
        QQmlProperty::write(view, u"anchors.fill"_s, QVariant::fromValue(&parent));
        component.completeCreate();
    }
    if (component.isError()) qmlWarning(&parent, component.errors());
    return view;
}

void ControllerView::componentComplete() {
    QQuickItem::componentComplete();
    setFocus(true);
    view_ = createView(*controller_, *this);
    if (!view_) return;
    view_->setFocus(true);
    emit viewChanged();
}

}  // namespace qoru
