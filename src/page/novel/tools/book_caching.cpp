/*
 * Connects one open book to the shared caching runs and to the export. The state is asked from
 * AutoCache each time and not kept here, so changed() only tells the view to ask again. The end of
 * a run arrives over the event bus.
 */
#include "page/novel/tools/book_caching.h"

#include "page/novel/event_bus.h"
#include "page/novel/tools/auto_cache.h"
#include "page/novel/tools/book_export.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QCoro::Task<> exportAndTell(SearchItem book) {
    try {
        const QString path = co_await exportBook(book);
        Utils::toast(u"成功导出到 "_s + path);
    } catch (const std::exception& error) {
        Utils::toast(u"导出失败!"_s + errorText(error));
    }
}

}  // namespace

BookCaching::BookCaching(const OpenBook& book) : book_(book) {
    eventBus().subscribe(this, [this](const ChapterCachedEvent& event) { follow(event); });
    connect(&book, &OpenBook::chaptersChanged, this, &BookCaching::changed);
}

bool BookCaching::isCaching() const {
    return AutoCache::isAutoCacheExecuting(*book_.searchItem());
}

void BookCaching::toggle() {
    // Set for a stop too: the cancelled run still publishes its end, and the toast then gives the
    // number of missing chapters.
    awaitsEnd_ = true;
    isCaching() ? AutoCache::cancelAutoCache(*book_.searchItem()) : AutoCache::startAutoCache(book_.searchItem());
    emit changed();
}

void BookCaching::follow(const ChapterCachedEvent& event) {
    // A stopped run can end after the next has begun.
    if (!event.searchItem->isSameItem(*book_.searchItem()) || isCaching()) return;
    emit changed();
    // Clears the flag, so one toggle brings at most one toast. A run nobody toggled here ends
    // silently.
    if (!std::exchange(awaitsEnd_, false)) return;
    Utils::toast(event.missing == 0 ? u"缓存完成"_s : u"缓存未完成(%1章)"_s.arg(event.missing));
}

void BookCaching::exportAutoCache() const {
    detach(exportAndTell(*book_.searchItem()));
}

}  // namespace qoru
