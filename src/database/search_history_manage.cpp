/*
 * Binds the shared repository templates to the search history. Reads query the collection
 * directly, while each write is a transaction of its own whose task the caller awaits. Listing and
 * backup both start from the readable records, so one damaged entry does not hide the others.
 */
#include "database/search_history_manage.h"

#include <algorithm>

#include "database/repository.h"
#include "model/record_json.h"

namespace qoru {

Collection<SearchHistoryItem> SearchHistoryManage::collection() {
    return repository::collection<SearchHistoryItem>();
}

ReadableRecords<SearchHistoryItem> SearchHistoryManage::sortByTimeDesc() {
    ReadableRecords<SearchHistoryItem> readable = collection().allReadable();
    QList<SearchHistoryItem>& entries = readable.records;
    // Only this list drops entries without a keyword: they stay stored, and a backup still
    // contains them.
    entries.removeIf([](const SearchHistoryItem& entry) { return !entry.keyWord; });
    // Stable, so entries with equal times keep the order in which they were read.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.time > b.time; });
    return readable;
}

QCoro::Task<qint64> SearchHistoryManage::addAndUpdateSearchKey(const SearchHistoryItem& entry) {
    return repository::put(entry);
}

QCoro::Task<> SearchHistoryManage::clear() {
    return repository::clear<SearchHistoryItem>();
}

QCoro::Task<qsizetype> SearchHistoryManage::removeDamaged() {
    return repository::removeDamaged<SearchHistoryItem>();
}

BackupRecords SearchHistoryManage::backup() {
    const ReadableRecords<SearchHistoryItem> readable = collection().allReadable();
    return {fieldJson(readable.records), readable.damaged.size()};
}

QCoro::Task<Restored> SearchHistoryManage::restore(const QByteArray& bytes) {
    return repository::restore<SearchHistoryItem>(
        bytes, {u"恢复搜索记录失败!"_s, Json::value_t::array, SearchHistoryItem::fromJson});
}

}  // namespace qoru
