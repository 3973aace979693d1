/*
 * Backs the two lists of favorite groups, the managing page and the dialog for moving favorites.
 * Groups and the current choice are not copied here but read from the shared group model on each
 * call, so the signals serve to make QML read them again. Work that alters the groups is passed to
 * change(), which waits for it, reports a failure and then announces the new list.
 */
#include "page/favorite/group_list_controller.h"

#include <QPointer>

#include "database/app_data_unique_mange.h"
#include "page/favorite/favorite_edits.h"
#include "utils/toasting_failure.h"
#include "widget/dialogs.h"

namespace qoru {

QStringList GroupListController::groups() const {
    return AppDataUniqueMange::groupModel().groups;
}

QCoro::Task<> GroupListController::change(QCoro::Task<> work) {
    // The controller may be destroyed while the work runs. The guarded pointer is then null and
    // the signal is skipped.
    const QPointer alive(this);
    co_await toastingFailure(std::move(work));
    if (alive) emit groupsChanged();
}

ManageGroupPageController::ManageGroupPageController(Navigator& navigator)
    : GroupListController(navigator, u"Qoru.Favorite/ManageGroupPage"_s) {
    // Whenever the list is announced anew, showsAll and current are read again too.
    connect(this, &GroupListController::groupsChanged, this, &ManageGroupPageController::currentChanged);
}

bool ManageGroupPageController::showsAll() const {
    return !AppDataUniqueMange::groupModel().current;
}

QString ManageGroupPageController::current() const {
    // No choice also reads as an empty string here; showsAll() tells that state apart.
    return AppDataUniqueMange::groupModel().current.value_or(QString());
}

void ManageGroupPageController::select(std::optional<QString> name) {
    toastingFailure(AppDataUniqueMange::selectFavoriteGroup(std::move(name)));
    emit currentChanged();
}

QCoro::Task<> ManageGroupPageController::askAndDelete(QString name) {
    // The values are positions in `actions` below, so both must keep the same order: 0 deletes the
    // favorites too, 1 only the group, 2 nothing.
    enum Choice { withFavorites, groupOnly, cancel };
    const QString message =
        u"请选择删除类型\n\n          [删除分组不保留]  将删除此分组并移除此分组下的所有收藏项目.\n          \n"
        "          [仅删除分组]  只删除分组,此分组下的所有收藏项目移动到默认分组.\n          "_s;
    const std::vector<DialogAction> actions{
        {u"删除分组不保留"_s, DialogAction::destructive}, {u"仅删除分组"_s}, {u"取消"_s}};
    const auto choice = co_await Dialogs::alert(navigator(), u"删除分组「%1」"_s.arg(name), message, actions);
    // A dialog that ends without a choice counts as cancelled.
    if (choice.value_or(cancel) == cancel) co_return;
    const GroupMembers members = choice == withFavorites ? GroupMembers::remove : GroupMembers::keep;
    co_await removeGroup(name, members);
}

MoveGroupController::MoveGroupController(Navigator& navigator)
    : GroupListController(navigator, u"Qoru.Favorite/MoveGroupDialog"_s, Kind::overlay) {}

}  // namespace qoru
