#pragma once

#include <QCoro/QCoroTask>

#include "database/backup_records.h"
#include "database/collection.h"
#include "database/restored.h"
#include "model/library_items.h"

namespace qoru {

/// The shelf.
class FavoriteManage {
public:
    FavoriteManage() = delete;

    static Collection<FavoriteItem> collection();

    /// The stored favorite of this item, if it is one.
    static std::optional<FavoriteItem> isFavorite(const SearchItem& item);

    /// Stores the item as it is, whether or not it was a favorite. Gives the id.
    static QCoro::Task<qint64> update(const SearchItem& item);

    /// False when there was no such favorite.
    static QCoro::Task<bool> remove(qint64 id);
    static QCoro::Task<> clear();

    /// An array of item JSON. Any thread may ask for it.
    static BackupRecords backup();

    /// Stores the favorites of a backup and adds their groups. A failure stores no favorite.
    static QCoro::Task<Restored> restore(const QByteArray& bytes);
};

}  // namespace qoru
