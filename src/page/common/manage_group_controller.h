#pragma once

#include <QSet>

#include "model/search_item.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The dialog that marks an item's favorite groups. It closes with a Choice, and stores only new groups.
class ManageGroupController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* groups READ groups CONSTANT)

public:
    struct Choice {
        std::optional<QString> group;  ///< The marked names joined by "|"; absent to take the item off the shelf.
    };

    ManageGroupController(Navigator& navigator, const SearchItem& item);

    QAbstractListModel* groups() { return &groups_; }

    Q_INVOKABLE void toogleSelect(const QString& name);

    /// The new group is not marked.
    Q_INVOKABLE void newGroup() { askForGroup(); }

    Q_INVOKABLE void favorite();
    Q_INVOKABLE void unfavorite() { closeWith(Choice()); }

private:
    QCoro::Task<> askForGroup();
    void showGroups();

    QStringList touched_;  ///< Every name that is or was marked, in the order of its first mark.
    QSet<QString> marked_;
    ListModel<QString> groups_;
};

}  // namespace qoru
