#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "model/book_mark.h"

namespace qoru {

struct SearchItem;

/// The bookmarks, one record for each book.
class BookMarkDataItemManage {
public:
    BookMarkDataItemManage() = delete;

    static Collection<BookMarkDataItem> collection();
    static std::optional<BookMarkDataItem> getSync(qint64 id);
    static QCoro::Task<qint64> update(const BookMarkDataItem& bookmarks);

    /// False, and nothing is stored, when the book has a bookmark of that name.
    static QCoro::Task<bool> add(const SearchItem& book, const BookMarkItem& bookmark);
    static QCoro::Task<> removeNamed(const SearchItem& book, const QString& text);
};

}  // namespace qoru
