#pragma once

#include <memory>

#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The home page: its tabs, which are kept for the whole run, and which of them is shown.
/// The route table gives it its tabs, since they are other pages' controllers.
class HomeTabModel : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

public:
    struct Tab {
        QString label;
        QString iconName;
        QString selectedIconName;
        std::shared_ptr<PageController> content;  ///< Null for a destination that opens `route` instead.
        QString route;
    };

    HomeTabModel(Navigator& navigator, std::vector<Tab> tabs);

    QAbstractListModel* tabs() { return &tabs_; }
    int currentIndex() const { return currentIndex_; }

    /// Shows that tab, or opens its route and leaves the shown tab as it is.
    Q_INVOKABLE void selectIndex(int index);

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void currentIndexChanged();

private:
    ListModel<Tab> tabs_;
    int currentIndex_ = 0;
};

}  // namespace qoru
