/*
 * Presents the book's chapter list as rows that views read on demand. `count_` is the length last
 * announced to them; it starts at 0 and follows the book at each chaptersChanged. A change in the
 * cache collection makes only the cached role be read again.
 */
#include "page/novel/model/chapter_select_model.h"

#include "api/content_manage.h"
#include "database/cache_data_item_manage.h"

namespace qoru {
namespace {

enum Role { kName = Qt::UserRole, kCached };

}  // namespace

ChapterSelectModel::ChapterSelectModel(const OpenBook& book) : book_(book) {
    connect(&book, &OpenBook::chaptersChanged, this, &ChapterSelectModel::followBook);
    CacheDataItemManage::collection().watch(this, [this] {
        if (count_ > 0) emit dataChanged(index(0), index(count_ - 1), {kCached});
    });
}

void ChapterSelectModel::followBook() {
    const int count = book_.chaptersCount();
    if (count > count_) {
        // `rowCount` returns `count_`, so it changes between begin and end. Growing from 10 to 12
        // inserts rows 10 and 11.
        beginInsertRows({}, count_, count - 1);
        count_ = count;
        endInsertRows();
    } else if (count < count_) {
        beginRemoveRows({}, count, count_ - 1);
        count_ = count;
        endRemoveRows();
    }
    // Names or the current chapter may differ at an equal length.
    if (count_ > 0) emit dataChanged(index(0), index(count_ - 1));
}

QVariant ChapterSelectModel::data(const QModelIndex& index, int role) const {
    if (role == kName) return book_.chapter(index.row()).name.value_or(QString());
    if (role == kCached) return ContentManage::isCacheContent(index.row(), *book_.searchItem());
    return {};
}

QHash<int, QByteArray> ChapterSelectModel::roleNames() const {
    return {{kName, "name"}, {kCached, "cached"}};
}

}  // namespace qoru
