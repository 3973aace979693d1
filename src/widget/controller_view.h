#pragma once

#include <QQuickItem>

#include "widget/page_controller.h"

namespace qoru {

/// The file of a view named as "Qoru.Home/HomePage" is.
QUrl viewUrl(QString view);

/// Makes a controller's view as a child that fills `parent`. Null, after a QML warning, when it is faulty.
QQuickItem* createView(PageController& controller, QQuickItem& parent);

/// Shows the view of a controller that is not on the navigator's stack, such as a tab's.
class ControllerView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qoru::PageController* controller MEMBER controller_ REQUIRED FINAL)
    /// Null until it is made, and when it is faulty.
    Q_PROPERTY(QQuickItem* view READ view NOTIFY viewChanged FINAL)

public:
    explicit ControllerView(QQuickItem* parent = nullptr) : QQuickItem(parent) { setFlag(ItemIsFocusScope); }

    QQuickItem* view() const { return view_; }

signals:
    void viewChanged();

protected:
    void componentComplete() override;

private:
    PageController* controller_ = nullptr;
    QQuickItem* view_ = nullptr;
};

}  // namespace qoru
