#pragma once

#include <memory>

#include "model/search_item.h"

namespace qoru {

/// Fetches the chapters that books have not cached yet, five at a time for each book. A run belongs to no
/// page; its end is a ChapterCachedEvent. Books are told apart as the library does. For the UI thread.
class AutoCache {
public:
    AutoCache() = delete;

    /// Does nothing for a book that is being cached.
    static void startAutoCache(const std::shared_ptr<SearchItem>& book);

    /// The book counts as stopped at once. Its run ends when the chapters on their way have arrived.
    static void cancelAutoCache(const SearchItem& book);

    static bool isAutoCacheExecuting(const SearchItem& book);
};

}  // namespace qoru
