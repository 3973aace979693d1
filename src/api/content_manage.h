#pragma once

#include <QCoro/QCoroTask>

#include <stop_token>

#include "model/search_item.h"
#include "utils/error.h"

namespace qoru {

/// A chapter of an imported book whose text the library does not hold, as after a restore: an archive
/// holds no book text. The book's file may still be at its path, to import again from.
class MissingBookTextError : public Error {
    using Error::Error;
};

/// Fetched chapters, kept for 30 days. An imported book lives here and nowhere else,
/// so its entries never expire and are never cleared as cache.
class ContentManage {
public:
    ContentManage() = delete;

    /// The item's current chapter, from the cache or else from its site; absent when the rule has no
    /// content rule. With `loadNext` the following chapter is fetched in the background.
    /// Throws when the item's rule is gone, the chapter is missing, the site fails or `cancel` is stopped;
    /// MissingBookTextError when the item is an imported book whose chapter the library does not hold.
    /// Nothing is stored then. A chapter that the site gives without text is stored as empty, unless the
    /// cache holds a copy with text, which then stays.
    static QCoro::Task<std::optional<QStringList>> loadContent(SearchItem item, bool loadNext = false,
                                                               std::stop_token cancel = {});

    /// Whether the chapter is stored, however old. A chapter just loaded may still be on its way there.
    static bool isCacheContent(qint64 chapterIndex, const SearchItem& item);

    /// The stored chapter, however old; empty when it is missing or damaged. Any thread may call it.
    static QStringList cachedContent(qint64 chapterIndex, const SearchItem& item);

    /// Makes the next load fetch the item's current chapter again.
    static QCoro::Task<> clearContent(SearchItem item);
};

}  // namespace qoru
