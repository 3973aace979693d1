/*
 * Measures two jobs on a novel of 2,000 chapters: caching it whole from a test site, and exporting
 * it from the cache. The first looks for the longest stall while the cache fills; the second
 * writes the chapters into the cache itself, so that no site takes part. Both open the database
 * before anything else and close it at the end.
 */
#include <QFileInfo>

#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/site_rule_manage.h"
#include "page/novel/event_bus.h"
#include "page/novel/model/open_book.h"
#include "page/novel/tools/auto_cache.h"
#include "page/novel/tools/book_export.h"
#include "support/bench.h"
#include "support/books.h"
#include "support/network.h"
#include "support/novel_site.h"
#include "support/prose.h"
#include "utils/json.h"

namespace qoru {
namespace {

constexpr int kChapterCount = 2000;
/// Of three bytes each, so that the book has 20 MB at least.
constexpr int kChapterLength = 3500;

QORU_BENCH(wholeBookCaching) {
    startNetwork();
    await(DataBaseUtils::init());
    NovelSite novels;
    novels.chapterCount = kChapterCount;
    await(SiteRuleManage::update(novels.rule()));
    OpenBook book(novels.book());
    if (!await(book.findRule()) || !await(book.initChapter())) qFatal("the book has no chapters");

    // Empty means that no event has come yet, which zero could not tell apart from a complete
    // book. The first event ends the wait, and if it still counts missing chapters the run stops.
    std::optional<qsizetype> missing;
    eventBus().subscribe(&book, [&](const ChapterCachedEvent& event) { missing = event.missing; });
    const bench::StallMeter stalls;
    const double time = bench::milliseconds([&] {
        AutoCache::startAutoCache(book.searchItem());
        if (!waitUntil([&] { return missing.has_value(); }) || missing != 0) qFatal("the book was not cached");
    });
    bench::report(u"Caching 2,000 chapters: longest stall"_s, stalls.longestMilliseconds(), 50, u"ms"_s);
    bench::note(u"Caching 2,000 chapters"_s, time, u"ms"_s);
    DataBaseUtils::close();
}

QORU_BENCH(bookExport) {
    startNetwork();
    await(DataBaseUtils::init());
    const SearchItem item = book(1, kChapterCount);
    for (int i = 0; i < kChapterCount; ++i) {
        // At three bytes a character, 2,000 chapters of 3,500 characters come to 21,000,000 bytes
        // of text.
        await(CacheDataItemManage::update({*item.siteId, *item.url, 0, i, jsonEncode(prose(kChapterLength, 100, i))}));
    }
    QString path;
    // The path is that of the last of the three exports, and its size is read after the timing.
    const double time = bench::medianMilliseconds(3, [&] { path = await(exportBook(item)); });
    bench::report(u"Exporting a book of %1 MB"_s.arg(QFileInfo(path).size() / 1'000'000), time, 1000, u"ms"_s);
    DataBaseUtils::close();
}

}  // namespace
}  // namespace qoru
