#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "model/book_mark.h"

namespace qoru {

/// The bookmarks, one record for each book.
class BookMarkDataItemManage {
public:
    BookMarkDataItemManage() = delete;

    static Collection<BookMarkDataItem> collection();
    static std::optional<BookMarkDataItem> getSync(qint64 id);
    static QCoro::Task<qint64> update(const BookMarkDataItem& bookmarks);
};

}  // namespace qoru
