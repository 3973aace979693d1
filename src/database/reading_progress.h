#pragma once

#include "model/search_item.h"
#include "utils/async.h"

namespace qoru {

/// What every reader saves: the item's favorite if it is one at that moment, and its history entry unless
/// `withHistory` is false. It is one transaction, so it never brings back a favorite that was removed meanwhile.
///
/// The favorite takes only what reading changes: the position, the reading state (SearchItem::takeReadingState)
/// and the item's chapter list when that is longer. Everything else stays as stored: when it was added, its
/// groups and all that the user has edited. A reader's copy of an item found by a search carries the site's
/// name, cover and the time of that search, and none of these may reach the shelf.
QCoro::Task<> saveReadingProgress(const SearchItem& item, bool withHistory = true);

}  // namespace qoru
