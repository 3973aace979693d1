/*
 * Keeps the bookmarks of a book in one record, under an id made from its site id, address and site
 * type. Adding and removing both read that record, change its list and put it back inside one
 * repository write, and skip the put when the list stays the same.
 */
#include "database/book_mark_data_item_manage.h"

#include <algorithm>

#include "database/chapter_moves.h"
#include "database/repository.h"

namespace qoru {

Collection<BookMarkDataItem> BookMarkDataItemManage::collection() {
    return repository::collection<BookMarkDataItem>();
}

std::optional<BookMarkDataItem> BookMarkDataItemManage::getSync(qint64 id) {
    return collection().get(id);
}

QCoro::Task<qint64> BookMarkDataItemManage::update(const BookMarkDataItem& bookmarks) {
    return repository::put(bookmarks);
}

QCoro::Task<bool> BookMarkDataItemManage::add(const SearchItem& book, const BookMarkItem& bookmark) {
    const BookMarkDataItem first{textOrNull(book.siteId), textOrNull(book.url), book.siteType.value_or(0),
                                 nowMilliseconds()};
    // The captures are copies, so the function does not depend on the caller's references.
    return repository::write<BookMarkDataItem>([first, bookmark](auto records) {
        // An existing record is kept with its own time; `first` serves only a book without one.
        BookMarkDataItem record = records.get(first.recordId()).value_or(first);
        if (std::ranges::count(record.items, bookmark.text, &BookMarkItem::text) > 0) return false;
        record.items.append(bookmark);
        records.put(record);
        return true;
    });
}

QCoro::Task<> BookMarkDataItemManage::removeNamed(const SearchItem& book, const QString& text) {
    return repository::write<BookMarkDataItem>([id = bookmarksIdOf(book), text](auto records) {
        std::optional<BookMarkDataItem> record = records.get(id);
        // A bookmark without a text counts as one with the empty text, so an empty `text` removes
        // both kinds.
        const auto isNamed = [&](const BookMarkItem& item) { return item.text.value_or(QString()) == text; };
        if (record && record->items.removeIf(isNamed) > 0) records.put(*record);
    });
}

}  // namespace qoru
