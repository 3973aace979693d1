/*
 * Derives record ids by hashing a type prefix with the fields that identify an entry, and converts
 * search history to and from JSON.
 */
#include "model/library_items.h"

#include "model/field_bounds.h"
#include "model/record_json.h"

namespace qoru {
namespace {

qint64 itemId(const QString& prefix, const SearchItem& item) {
    // The order of the parts is fixed by the ids already stored: another order would give the same
    // item a new id.
    return fastHash(prefix + textOrNull(item.url) + textOrNull(item.siteId));
}

}  // namespace

qint64 FavoriteItem::idOf(const SearchItem& item) {
    return itemId(u"FavoriteItem"_s + textOrNull(item.siteType), item);
}

qint64 FavoriteItem::recordId() const {
    // A favorite without an item gets the id of an empty one, where a history entry throws.
    return searchItem ? idOf(*searchItem) : idOf(SearchItem());
}

qint64 FavoriteItem::recordIdOld() const {
    if (!searchItem) return recordId();
    return itemId(u"FavoriteItem"_s + searchItem->group.value_or(QString()), *searchItem);
}

qint64 HistoryItem::idOf(const SearchItem& item) {
    return itemId(u"HistoryItem"_s + textOrNull(item.siteType), item);
}

qint64 HistoryItem::recordId() const {
    if (!searchItem) throw TypeError(u"历史记录缺少条目"_s);
    return idOf(*searchItem);
}

SearchHistoryItem SearchHistoryItem::fromJson(const Json& json) {
    auto entry = plainRecordFromJson<SearchHistoryItem>(json, "搜索记录");
    requireFieldLength("keyWord", entry.keyWord, kMaxLineFieldLength);
    return entry;
}

Json SearchHistoryItem::toJson() const {
    return {{"time", time}, {"keyWord", keyWord}};
}

qint64 SearchHistoryItem::recordId() const {
    // The time stays out of the hash, so a repeated search keeps its id.
    return fastHash(u"SearchHistoryItem"_s + textOrNull(keyWord));
}

}  // namespace qoru
