#pragma once

#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The 我的 tab: the way to the pages that manage the program, and cache clearing.
class MineController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(bool clearing READ isClearing NOTIFY clearingChanged)

public:
    explicit MineController(Navigator& navigator);

    /// Those that lead to a page.
    QAbstractListModel* tiles() { return &tiles_; }
    bool isClearing() const { return clearing_; }

    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void clearCache();

signals:
    void clearingChanged();

private:
    struct Tile {
        QString label;
        QString iconName;
        QString route;
    };

    QCoro::Task<> clear();
    void setClearing(bool clearing);

    ListModel<Tile> tiles_{{{"label", &Tile::label}, {"iconName", &Tile::iconName}}};
    bool clearing_ = false;
};

}  // namespace qoru
