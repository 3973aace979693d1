/*
 * Shows the stored history sorted by time and opens the detail page of a chosen record. The stored
 * items are followed from onInit() on, and each change rebuilds the sorted list.
 */
#include "page/history/history_controller.h"

#include <QPointer>

#include <algorithm>

#include "database/history_manage.h"
#include "page/common/item_opening.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"

namespace qoru {

HistoryController::HistoryController(Navigator& navigator) : PageController(navigator, u"Qoru.History/HistoryPage"_s) {
    connect(&stored_, &StoredItems::changed, this, &HistoryController::showRecords);
}

void HistoryController::onInit() {
    stored_.follow(HistoryManage::collection());
}

void HistoryController::open(int row) {
    if (const SearchResultItem* const record = historyRecords_.at(row))
        toastingFailure(openDetail(*record->searchItem));
}

void HistoryController::clear() {
    toastingFailure(HistoryManage::clear());
}

QCoro::Task<> HistoryController::openDetail(SearchItem item) {
    // The page can be closed during the lookup, so it is checked before navigator() is used. The
    // item is a copy for the same reason: the row it came from may be gone by then.
    const QPointer alive(this);
    const auto rule = co_await findRuleOf(item);
    if (!alive) co_return;
    if (!rule) co_return Utils::toast(u"站点不存在"_s);
    openDetailPage(navigator(), *rule, std::make_shared<SearchItem>(item));
}

void HistoryController::showRecords() {
    ItemListModel::Items records = stored_.items();
    // Sorts by the last read time, else the creation time, else 0. A record created at 900 but
    // read at 500 thus comes after an unread one created at 600. Equal times keep their stored
    // order.
    std::ranges::stable_sort(records, std::greater(), [](const SearchResultItem& record) {
        return record.searchItem->lastReadTime.value_or(record.searchItem->createTime.value_or(0));
    });
    historyRecords_.update(std::move(records));
}

}  // namespace qoru
