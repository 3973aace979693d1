#pragma once

#include <QQuickItem>

#include <memory>
#include <vector>

#include "widget/navigator.h"
#include "widget/route_view.h"

namespace qoru {

/// Mirrors a navigator's stack as views. Only those in sight are drawn, and only the top one has the keyboard.
class NavigatorView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The page, dialog or sheet that has come last and is not going.
    Q_PROPERTY(qoru::RouteView* topView READ topView NOTIFY topViewChanged FINAL)

public:
    ~NavigatorView() override;

    /// The navigator must outlive this view.
    void follow(Navigator& navigator);

    /// Null while there is none.
    RouteView* topView() const;

    /// Whether a view is coming or going.
    bool isMoving() const;

signals:
    void topViewChanged();

private:
    struct Layer {
        RouteView* view;
        std::shared_ptr<PageController> controller;
        std::shared_ptr<PageController> beneath;  ///< An overlay may bind to it until it has faded out.
        bool leaving = false;
        QQuickItem* miniPlayer = nullptr;  ///< A child of the view.
    };

    void add(const std::shared_ptr<PageController>& controller);
    void dismiss(const PageController* controller);
    void arrange();
    void showMiniPlayer();
    void keepFocusOnTop();

    Navigator* navigator_ = nullptr;
    std::vector<Layer> layers_;
    std::shared_ptr<PageController> miniPlayer_;  ///< The one that the layers show.
};

}  // namespace qoru
