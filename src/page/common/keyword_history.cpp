/*
 * Mirrors the stored search keywords in a list for QML. add() and clearHistory() write to the
 * store only and leave the list alone; the watch set in the constructor calls read(), which
 * rebuilds the list and the count of damaged records together.
 */
#include "page/common/keyword_history.h"

#include "database/search_history_manage.h"
#include "utils/async.h"

namespace qoru {

KeywordHistory::KeywordHistory() : damaged_(u"搜索记录"_s, SearchHistoryManage::removeDamaged) {
    SearchHistoryManage::collection().watch(this, [this] { read(); });
}

void KeywordHistory::add(const QString& keyword) {
    detach(SearchHistoryManage::addAndUpdateSearchKey({keyword, nowMilliseconds()}));
}

void KeywordHistory::clearHistory() {
    detach(SearchHistoryManage::clear());
}

void KeywordHistory::read() {
    historyList_.clear();
    const ReadableRecords<SearchHistoryItem> readable = SearchHistoryManage::sortByTimeDesc();
    for (const SearchHistoryItem& entry : readable.records) historyList_.append(*entry.keyWord);
    damaged_.setCount(readable.damaged.size());
    emit historyListChanged();
}

}  // namespace qoru
