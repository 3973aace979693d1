#include "page/common/manage_group_controller.h"

#include "database/app_data_unique_mange.h"
#include "utils/async.h"
#include "widget/dialogs.h"

namespace qoru {

ManageGroupController::ManageGroupController(Navigator& navigator, const SearchItem& item)
    : PageController(navigator, u"Qoru.Common/ManageGroupDialog"_s, Kind::overlay),
      touched_(item.groups()),
      marked_(touched_.begin(), touched_.end()),
      groups_({
          {"name", [](const QString& name) { return name; }},
          {"marked", [this](const QString& name) { return marked_.contains(name); }},
      }) {
    touched_.removeDuplicates();
    showGroups();
}

void ManageGroupController::toogleSelect(const QString& name) {
    if (!touched_.contains(name)) touched_.append(name);
    if (!marked_.remove(name)) marked_.insert(name);
    showGroups();
}

void ManageGroupController::addGroup(const QString& name) {
    detach(AppDataUniqueMange::addFavoriteGroup(name));
    showGroups();
}

void ManageGroupController::favorite() {
    QStringList names = touched_;
    names.removeIf([this](const QString& name) { return !marked_.contains(name); });
    const QString group = names.join(u'|');
    closeWith(Choice{trim(group).isEmpty() ? u""_s : group});
}

QCoro::Task<> ManageGroupController::askForGroup() {
    const QPointer alive(this);
    const Prompt prompt{.title = u"新建分组"_s};
    const auto name = co_await Dialogs::prompt(navigator(), prompt);
    if (alive && name) addGroup(*name);
}

void ManageGroupController::showGroups() {
    const QStringList& names = AppDataUniqueMange::groupModel().groups;
    groups_.update({names.begin(), names.end()});
}

}  // namespace qoru
