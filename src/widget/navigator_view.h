#pragma once

#include <QQuickItem>

#include <memory>
#include <optional>
#include <vector>

#include "widget/navigator.h"
#include "widget/route_view.h"

namespace qoru {

/// The objectName of the controls that go back, such as the app bar's arrow.
inline constexpr QLatin1StringView kBackControlName{"back"};

/// Mirrors a navigator's stack as views. Only those in sight are drawn, and only the top one has the keyboard.
///
/// A press goes to the views as they stand once they have come in, so that a click where a row will be is not
/// lost while its sheet rises. The second press of a double click whose first click opened or closed a view
/// goes nowhere, with the rest of that click: it was aimed at what was there before. A way back is the
/// exception: every press of the mouse's back button, and of a control named `kBackControlName`, goes back
/// one page however quick, since a user who presses back twice means to go back twice.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    /// Whether the window is to drop this press, as the second half of a double click across a change of views.
    bool dropsPress(const QPointerEvent& press);
    /// Whether a press there lands on a control that goes back.
    bool goesBack(QPointF scenePosition, Qt::MouseButton button) const;
    static QQuickItem* pressedItem(QQuickItem* item, QPointF scenePosition, Qt::MouseButton button);

    Navigator* navigator_ = nullptr;
    std::vector<Layer> layers_;
    std::shared_ptr<PageController> miniPlayer_;  ///< The one that the layers show.

    struct Press {
        quint64 time = 0;
        QPointF place;
        Qt::MouseButton button = Qt::NoButton;
        int changes = 0;  ///< Of `changes_` when it came.
    };
    std::optional<Press> lastPress_;
    int changes_ = 0;        ///< Views added or dismissed.
    bool dropping_ = false;  ///< Until the dropped press is let go.
};

}  // namespace qoru
