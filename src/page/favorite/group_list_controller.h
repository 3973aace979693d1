#pragma once

#include "page/common/new_group.h"
#include "widget/page_controller.h"

namespace qoru {

/// A list of the favorite groups that can be added to.
class GroupListController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)

public:
    using PageController::PageController;

    QStringList groups() const;

    Q_INVOKABLE void newGroup() { change(askForNewGroup(navigator())); }

signals:
    void groupsChanged();

protected:
    /// Shows the groups anew when `work` has ended. Its failure becomes a toast.
    QCoro::Task<> change(QCoro::Task<> work);
};

/// The page that chooses the group which the shelf shows, and deletes groups.
class ManageGroupPageController : public GroupListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool showsAll READ showsAll NOTIFY currentChanged)
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)

public:
    explicit ManageGroupPageController(Navigator& navigator);

    bool showsAll() const;
    QString current() const;

    Q_INVOKABLE void selectAll() { select(std::nullopt); }
    Q_INVOKABLE void selectGroup(const QString& name) { select(name); }

    /// Asks what is to become of the group's favorites.
    Q_INVOKABLE void deleteGroup(const QString& name) { change(askAndDelete(name)); }

signals:
    void currentChanged();

private:
    void select(std::optional<QString> name);
    QCoro::Task<> askAndDelete(QString name);
};

/// The dialog that picks the one group to move favorites into. It closes with the group's name, which is
/// empty when there are no groups.
class MoveGroupController : public GroupListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int groupValue MEMBER groupValue_ NOTIFY groupValueChanged)

public:
    explicit MoveGroupController(Navigator& navigator);

    Q_INVOKABLE void move() { closeWith(groups().value(groupValue_)); }

signals:
    void groupValueChanged();

private:
    int groupValue_ = 0;
};

}  // namespace qoru
