/*
 * Keeps the reading history through the repository functions, and reduces an item to a light entry
 * when it is updated.
 */
#include "database/history_manage.h"

#include "database/repository.h"
#include "utils/clock.h"

namespace qoru {

Collection<HistoryItem> HistoryManage::collection() {
    return repository::collection<HistoryItem>();
}

HistoryItem HistoryManage::entryOf(SearchItem item) {
    item.createTime = nowMilliseconds();
    item.chapters = ChapterList();
    // Set along with the empty list, so that count and list agree.
    item.chaptersCount = 0;
    return {std::move(item)};
}

QCoro::Task<qint64> HistoryManage::update(SearchItem item) {
    return repository::put(entryOf(std::move(item)));
}

QCoro::Task<> HistoryManage::clear() {
    return repository::clear<HistoryItem>();
}

BackupRecords HistoryManage::backup() {
    return repository::backupItems<HistoryItem>();
}

QCoro::Task<Restored> HistoryManage::restore(const QByteArray& bytes) {
    // Bypasses entryOf, so restored entries are not stamped with the present time.
    const auto read = [](const Json& json) { return HistoryItem{SearchItem::fromBackupJson(json)}; };
    return repository::restore<HistoryItem>(bytes, {u"恢复历史失败!"_s, Json::value_t::array, read});
}

}  // namespace qoru
