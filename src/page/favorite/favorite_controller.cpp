/*
 * Runs the shelf from three pieces of state: the stored favorites, the saved group and order, and
 * a selection kept only here. Changes to the first two arrive through showItems and loadGroups,
 * which filter and sort the favorites into shown_. The selection is not part of the rows; shown_
 * asks for it through a callback, so code that changes it must refresh shown_. Source changes and
 * update checks get the canceller's token, which is cancelled when the page closes.
 */
#include "page/favorite/favorite_controller.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

#include "database/app_data_unique_mange.h"
#include "database/favorite_manage.h"
#include "page/common/item_opening.h"
#include "page/common/options_dialog.h"
#include "page/common/playback/my_audio_service.h"
#include "page/common/source_change.h"
#include "page/favorite/favorite_edits.h"
#include "page/favorite/group_list_controller.h"
#include "page/favorite/update_check.h"
#include "utils/log.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

// A group has three forms: no value is the whole shelf, an empty string the favorites without a
// group, and other text a named group.
QString groupLabel(const std::optional<QString>& group) {
    return !group ? u"所有收藏"_s : group->isEmpty() ? u"未分组"_s : *group;
}

// A favorite may be in several groups and then shows in each of them.
bool isInGroup(const SearchItem& item, const std::optional<QString>& group) {
    return !group || (group->isEmpty() ? item.groups().isEmpty() : item.groups().contains(*group));
}

std::optional<qint64> timeOf(const SearchItem& item, OrderType order) {
    return order == OrderType::last     ? item.lastReadTime
           : order == OrderType::update ? item.updateTime
                                        : item.createTime;
}

QCoro::Task<> askAndClear(Navigator& navigator) {
    const QString message = u"此操作将删除所有书架内的项目,确定要删除全部收藏项目吗?"_s;
    const std::vector<DialogAction> actions{{u"确定"_s, DialogAction::destructive}, {u"取消"_s}};
    const auto choice = co_await Dialogs::alert(navigator, u"删除全部收藏"_s, message, actions);
    // Only the first button clears the shelf; another answer leaves it as it is.
    if (choice != 0) co_return;
    co_await removeAllFavorites();
    Utils::toast(u"清理完成"_s);
}

}  // namespace

FavoriteController::FavoriteController(Navigator& navigator)
    : PageController(navigator, u"Qoru.Favorite/FavoritePage"_s),
      groupMenu_({
          {"label", groupLabel},
          {"current", [this](const Group& group) { return group == favoriteGroupModel_.current; }},
      }) {
    // The selection survives outside edit mode only as data: the callback reports rows as selected
    // just while editMode_ is set.
    shown_.setSelection(
        [this](const SearchItem& item) { return editMode_ && selection_.contains(FavoriteItem::idOf(item)); });
    connect(&favoriteItems_, &StoredItems::changed, this, &FavoriteController::showItems);
}

void FavoriteController::onInit() {
    AppDataUniqueMange::collection().watch(this, [this] { loadGroups(); });
    favoriteItems_.follow(FavoriteManage::collection());
}

QCoro::Task<> FavoriteController::onClose() {
    canceller_.cancel();
    co_return;
}

RefreshController* FavoriteController::refresher() {
    std::unique_ptr<RefreshController>& refresher = refreshers_[groupName()];
    if (!refresher) {
        refresher = std::make_unique<RefreshController>([this] { return checkForUpdates(); });
        // The map stays the owner. Members are destroyed before the QObject base deletes its
        // children, so the parent does not delete it a second time.
        refresher->setParent(this);  // Kept from QML's collector.
    }
    return refresher.get();
}

// This is also the key of refreshers_, and the prefix keeps a user's group apart from the built-in
// ones: a group called "未分组" becomes "分组::未分组".
QString FavoriteController::groupName() const {
    const Group& current = favoriteGroupModel_.current;
    return Utils::empty(current) ? groupLabel(current) : u"分组::"_s + *current;
}

int FavoriteController::displayType() const {
    return int(optionAt<DisplayType>(AppDataUniqueMange::appDataUnique().favoriteDisplayType));
}

void FavoriteController::loadGroups() {
    const FavoriteGroupModel before = std::exchange(favoriteGroupModel_, AppDataUniqueMange::groupModel());
    const OrderType orderBefore =
        std::exchange(order_, optionAt<OrderType>(AppDataUniqueMange::appDataUnique().favoriteOrder));
    // Another group or order makes another list, hence a reset. A change of other settings, such
    // as the layout, leaves the rows alone. Both members must hold their new values by now,
    // because sortItems reads them.
    if (favoriteGroupModel_.current != before.current || order_ != orderBefore) shown_.reset(sortItems());

    // The two built-in groups come first, so row 0 is the whole shelf, row 1 the ungrouped
    // favorites, and named groups start at row 2.
    std::vector<Group> menu{std::nullopt, u""_s};
    menu.insert(menu.end(), favoriteGroupModel_.groups.cbegin(), favoriteGroupModel_.groups.cend());
    groupMenu_.update(std::move(menu));
    emit settingsChanged();
}

ItemListModel::Items FavoriteController::sortItems() const {
    const Group& current = favoriteGroupModel_.current;
    ItemListModel::Items items = favoriteItems_.items();
    std::erase_if(items, [&](const SearchResultItem& item) { return !isInGroup(*item.searchItem, current); });
    // Favorites without that time come last, and the one added last is the first of equals.
    std::ranges::stable_sort(items, std::greater(), [this](const SearchResultItem& item) {
        // An empty optional compares less than any value, so descending order puts it last: times
        // 5, none, 9 become 9, 5, none. The second part of the pair decides between equal times.
        return std::pair(timeOf(*item.searchItem, order_), item.searchItem->createTime);
    });
    logLine(u"groupFavoriteItems:%1,current:%2"_s.arg(QString::number(items.size()), textOrNull(current)));
    return items;
}

void FavoriteController::showItems() {
    if (!selection_.isEmpty()) {
        // A favorite that goes and comes back is no longer selected.
        QSet<qint64> stored;
        for (const SearchResultItem& item : favoriteItems_.items()) stored.insert(FavoriteItem::idOf(*item.searchItem));
        selection_.intersect(stored);
    }
    // An update and not a reset, since this is still the same list with changed contents.
    shown_.update(sortItems());
}

QList<qint64> FavoriteController::shownIds() const {
    QList<qint64> ids;
    for (const SearchResultItem& item : shown_.items()) ids.append(FavoriteItem::idOf(*item.searchItem));
    return ids;
}

void FavoriteController::chooseGroup(int row) {
    if (!groupMenu_.at(row)) return;
    toastingFailure(AppDataUniqueMange::selectFavoriteGroup(*groupMenu_.at(row)));
    // Shows the new group at once. If the watcher calls loadGroups again later, group and order
    // are unchanged, so the list is not reset twice.
    loadGroups();
}

void FavoriteController::tap(int row) {
    const SearchResultItem* const item = shown_.at(row);
    if (!item) return;
    if (!editMode_) {
        toastingFailure(open(*item->searchItem, Destination::reader));
    } else if (!MyAudioService::isPlaying(*item->searchItem)) {
        flipSelection(row);
    }
}

// Unlike tap, this takes a row whether or not its audio is playing.
void FavoriteController::flipSelection(int row) {
    if (const SearchResultItem* const item = shown_.at(row)) toogleSelect({FavoriteItem::idOf(*item->searchItem)});
}

void FavoriteController::longPress(int row) {
    if (shown_.at(row) && !editMode_) toastingFailure(open(*shown_.at(row)->searchItem, Destination::detail));
}

// Takes the item by value, because the row it came from may change or vanish during the waits.
// With a rule it opens the reader or the detail page; without one it offers a change of source,
// whatever the destination.
QCoro::Task<> FavoriteController::open(SearchItem shown, Destination destination) {
    const QPointer alive(this);
    const auto rule = co_await findRuleOf(shown);
    if (!alive) co_return;

    // The row may be a moment behind what is stored.
    const std::optional<SearchItem> stored = FavoriteManage::isFavorite(shown).value_or(FavoriteItem()).searchItem;
    // A favorite that is no longer stored is opened as it was shown.
    const auto item = std::make_shared<SearchItem>(stored.value_or(shown));
    if (!rule) {
        const SourceChange change = co_await changeSourceOf(navigator(), item, canceller_.token());
        if (change.outcome == SourceChange::declined) {
            Utils::toast(u"「%1」"_s.arg(shown.siteName.value_or(QString())) + kNoRuleMessage);
        }
    } else if (destination == Destination::reader) {
        co_await openContent(navigator(), *rule, item);
    } else {
        co_await openDetailPage(navigator(), *rule, item);
    }
}

QCoro::Task<LoadResult> FavoriteController::checkForUpdates() {
    // The ids are collected when the check starts, so it keeps to those favorites even if the user
    // moves to another group meanwhile.
    co_await updateFavorites(shownIds(), canceller_.token());
    co_return LoadResult::success;
}

QCoro::Task<> FavoriteController::pickBook() {
    const QPointer alive(this);
    const FileRequest request{.title = u"选择 txt 或 epub 文件"_s, .purpose = u"book"_s};
    const auto path = co_await Dialogs::pickFile(navigator(), request);
    if (!alive || !path) co_return;
    // Takes what follows the last dot, so "a.b.epub" gives "epub". Case is ignored in the test but
    // kept in the argument: "TXT" is passed on as "TXT". A file of another kind ends the import
    // without a message.
    const QString extension = QFileInfo(*path).fileName().section(u'.', -1);
    if (!QStringList{u"txt"_s, u"epub"_s, u"mobi"_s}.contains(extension, Qt::CaseInsensitive)) co_return;
    navigator().open(u"/localImprotPage"_s, RouteArguments("filePath", *path).with("extensionName", extension));
}

void FavoriteController::showManageGroup() {
    setEditMode(false);
    navigator().open(u"/manageGroup"_s);
}

void FavoriteController::showLayoutManage() {
    detach(navigator().push(std::make_unique<DialogLayoutManage>(navigator())));
}

void FavoriteController::clearFavorite() {
    toastingFailure(askAndClear(navigator()));
}

// The mode is set first because takeSelection refreshes the rows, and their selected state depends
// on it. The ids it returns are not needed here.
void FavoriteController::setEditMode(bool editMode) {
    editMode_ = editMode;
    takeSelection();
    emit editModeChanged();
}

// Flips each id: with 1 and 2 selected, passing 2 and 3 leaves 1 and 3. The rows are refreshed
// once, after the last id.
void FavoriteController::toogleSelect(const QList<qint64>& ids) {
    for (const qint64 id : ids) {
        if (!selection_.remove(id)) selection_.insert(id);
    }
    shown_.refresh();
}

// Empties the selection while handing it over, so the rows lose their marks before the caller's
// work on the ids begins.
QSet<qint64> FavoriteController::takeSelection() {
    const QSet<qint64> ids = std::exchange(selection_, {});
    shown_.refresh();
    return ids;
}

// Flips only the rows shown; favorites selected in another group stay selected.
void FavoriteController::reverseSelect() {
    toogleSelect(shownIds());
}

// Also removes selected favorites that the current group does not show. Edit mode stays on.
void FavoriteController::deleteSelect() {
    toastingFailure(removeFavorites(takeSelection()));
}

void FavoriteController::moveSelect() {
    toastingFailure(askAndMove());
}

QCoro::Task<> FavoriteController::askAndMove() {
    const QPointer alive(this);
    auto dialog = std::make_unique<MoveGroupController>(navigator());
    const auto group = co_await navigator().push<QString>(std::move(dialog));
    if (!alive || !group) co_return;
    // Taken only after the dialog has an answer, so closing it without one keeps the selection. An
    // empty group name clears the selection but moves nothing.
    const QSet<qint64> ids = takeSelection();
    if (!group->isEmpty()) co_await moveFavorites(ids, *group);
}

}  // namespace qoru
