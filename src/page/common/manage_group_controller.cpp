/*
 * Lets the user mark groups for one item and hands the result to the opener as a Choice. touched_
 * keeps the order of the names and marked_ tells which of them count now. The rows look into
 * marked_ when they are read, so showGroups() has to follow a change.
 */
#include "page/common/manage_group_controller.h"

#include <QPointer>

#include "database/app_data_unique_mange.h"
#include "page/common/new_group.h"
#include "utils/text.h"

namespace qoru {

ManageGroupController::ManageGroupController(Navigator& navigator, const SearchItem& item)
    : PageController(navigator, u"Qoru.Common/ManageGroupDialog"_s, Kind::overlay),
      touched_(item.groups()),
      marked_(touched_.begin(), touched_.end()),
      groups_({
          {"name", [](const QString& name) { return name; }},
          {"marked", [this](const QString& name) { return marked_.contains(name); }},
      }) {
    // A name listed twice would otherwise be joined twice in favorite().
    touched_.removeDuplicates();
    showGroups();
}

void ManageGroupController::toogleSelect(const QString& name) {
    // An unmarked name keeps its place: with "A" and "B" marked, toggling "A" twice still gives
    // "A|B".
    if (!touched_.contains(name)) touched_.append(name);
    if (!marked_.remove(name)) marked_.insert(name);
    showGroups();
}

void ManageGroupController::favorite() {
    QStringList names = touched_;
    names.removeIf([this](const QString& name) { return !marked_.contains(name); });
    const QString group = names.join(u'|');
    // With nothing marked the group is an empty string, not absent, so the item is not taken off
    // the shelf.
    closeWith(Choice{trim(group).isEmpty() ? u""_s : group});
}

QCoro::Task<> ManageGroupController::askForGroup() {
    // The dialog may be destroyed while the prompt is open.
    const QPointer alive(this);
    co_await askForNewGroup(navigator());
    if (alive) showGroups();
}

void ManageGroupController::showGroups() {
    const QStringList& names = AppDataUniqueMange::groupModel().groups;
    groups_.update({names.begin(), names.end()});
}

}  // namespace qoru
