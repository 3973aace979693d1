/*
 * Passes reads straight to the filter collection and hands every change to the repository as a
 * task, whose result or failure the caller learns by awaiting it.
 */
#include "database/novel_content_fulter_manage.h"

#include "database/repository.h"

namespace qoru {

Collection<NovelContentFilter> NovelContentFulterManage::collection() {
    return repository::collection<NovelContentFilter>();
}

QList<NovelContentFilter> NovelContentFulterManage::getAllSync() {
    return readable().records;
}

ReadableRecords<NovelContentFilter> NovelContentFulterManage::readable() {
    return collection().allReadable();
}

QCoro::Task<qsizetype> NovelContentFulterManage::removeDamaged() {
    return repository::removeDamaged<NovelContentFilter>();
}

QCoro::Task<qint64> NovelContentFulterManage::update(const NovelContentFilter& filter) {
    return repository::put(filter);
}

QCoro::Task<bool> NovelContentFulterManage::remove(qint64 id) {
    return repository::remove<NovelContentFilter>(id);
}

QCoro::Task<> NovelContentFulterManage::replace(const NovelContentFilter& old, const NovelContentFilter& edited) {
    // The closure holds the old id and a copy of the edited filter, so it needs neither argument
    // later. Removing comes first: if both filters have the same id, the other order would delete
    // the one just stored.
    return repository::write<NovelContentFilter>([id = old.recordId(), edited](auto filters) {
        filters.remove(id);
        filters.put(edited);
    });
}

}  // namespace qoru
