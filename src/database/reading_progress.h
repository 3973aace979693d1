#pragma once

#include "model/search_item.h"
#include "utils/async.h"

namespace qoru {

/// What a reader saves: the item's history entry, and its favorite if it is one at that moment. It is one
/// transaction, so it never brings back a favorite that was removed meanwhile. The favorite keeps its groups,
/// and also its chapters when the item has none or the update check has found more since.
QCoro::Task<> saveReadingProgress(const SearchItem& item);

}  // namespace qoru
