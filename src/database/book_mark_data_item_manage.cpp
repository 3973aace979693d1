#include "database/book_mark_data_item_manage.h"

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

}  // namespace qoru
