#include "page/common/keyword_history.h"

#include "database/search_history_manage.h"
#include "utils/async.h"

namespace qoru {

KeywordHistory::KeywordHistory() {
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
    for (const SearchHistoryItem& entry : SearchHistoryManage::sortByTimeDesc()) historyList_.append(*entry.keyWord);
    emit historyListChanged();
}

}  // namespace qoru
