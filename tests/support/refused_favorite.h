#pragma once

#include "database/data_base_utils.h"
#include "database/sqlite.h"
#include "model/library_items.h"

namespace qoru {

/// From now on, every transaction that stores this item as a favorite fails.
inline void refuseFavorite(const SearchItem& item) {
    SqliteConnection(DataBaseUtils::path())
        .run("CREATE TRIGGER refuse BEFORE INSERT ON FavoriteItem WHEN NEW.recordId = " +
             std::to_string(FavoriteItem::idOf(item)) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

}  // namespace qoru
