#pragma once

#include "model/search_item.h"
#include "utils/async.h"

namespace qoru {

/// What a reader saves: the item's history entry, and its favorite if it is one at that moment. It is one
/// transaction, so it never brings back a favorite that was removed meanwhile. An item without chapters
/// leaves the favorite its own.
QCoro::Task<> saveReadingProgress(const SearchItem& item);

}  // namespace qoru
