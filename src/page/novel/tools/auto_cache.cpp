/*
 * Caches the missing chapters of whole books, with one coroutine for each run and a shared list of
 * the runs in progress. The list answers whether a book is busy and holds the means to stop it. A
 * run looks up what is missing, loads that in batches, counts again and publishes the result. It
 * leaves the list when it ends or is cancelled, whichever comes first.
 */
#include "page/novel/tools/auto_cache.h"

#include <algorithm>

#include "api/content_manage.h"
#include "database/data_base_utils.h"
#include "page/novel/event_bus.h"
#include "utils/error.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr qsizetype kBatchSize = 5;

struct Run {
    std::shared_ptr<SearchItem> book;
    // Copies share one stop state and compare equal, so the copy in the list can stop the
    // coroutine's run and identify it.
    std::stop_source stop;
};

std::vector<Run>& autoCacheExecuting() {
    static std::vector<Run> runs;
    return runs;
}

auto runOf(const SearchItem& book) {
    return std::ranges::find_if(autoCacheExecuting(), [&](const Run& run) { return run.book->isSameItem(book); });
}

QCoro::Task<QList<qint64>> missingChapters(const SearchItem& book) {
    // Waits for pending writes, so that a chapter just fetched is not counted as missing.
    return DataBaseUtils::database().afterWrites([book] {
        QList<qint64> missing;
        for (qint64 index = 0; book.chapters && index < book.chapters->size(); ++index) {
            if (!ContentManage::isCacheContent(index, book)) missing.append(index);
        }
        return missing;
    });
}

/// False when the library has closed. Any other failure only leaves the chapter uncached.
QCoro::Task<bool> cacheChapter(SearchItem book, qint64 index) {
    // Several loads run at once, so each sets the index in its own copy of the book.
    book.durChapterIndex = index;
    try {
        co_await ContentManage::loadContent(book);
    } catch (const StateError&) {
        co_return false;
    } catch (const std::exception& error) {
        logLine(u"缓存章节失败：%1 %2"_s.arg(index).arg(errorText(error)));
    }
    co_return true;
}

QCoro::Task<> cacheMissing(std::shared_ptr<SearchItem> book, std::stop_token stop) {
    const QList<qint64> missing = co_await missingChapters(*book);
    bool open = true;
    // With 12 missing chapters the batches are 5, 5 and 2. A stop is noticed between batches only.
    for (qsizetype first = 0; first < missing.size() && open && !stop.stop_requested(); first += kBatchSize) {
        std::vector<QCoro::Task<bool>> batch;
        for (const qint64 index : missing.mid(first, kBatchSize)) batch.push_back(cacheChapter(*book, index));
        // Awaits every load, even after one has returned false; && would skip the rest.
        for (QCoro::Task<bool>& load : batch) open &= co_await load;
    }
}

QCoro::Task<> executeAutoCache(Run run) {
    // Begins with all chapters as missing, so that a run that fails before the count does not pass
    // for complete.
    ChapterCachedEvent event{run.book, run.book->chapters ? run.book->chapters->size() : 0};
    try {
        co_await cacheMissing(run.book, run.stop.get_token());
        const QList<qint64> missing = co_await missingChapters(*run.book);
        event.missing = missing.size();
    } catch (const std::exception& error) {
        logLine(errorText(error));
    }
    // Compares the stop state and not the book: after a cancel and a restart, the list holds a
    // newer run of the same book, which must stay.
    std::erase_if(autoCacheExecuting(), [&](const Run& other) { return other.stop == run.stop; });
    eventBus().publish(event);
}

}  // namespace

void AutoCache::startAutoCache(const std::shared_ptr<SearchItem>& book) {
    // Listed before the coroutine starts, which works on its own copy because the list may move or
    // erase its elements.
    if (!isAutoCacheExecuting(*book)) detach(executeAutoCache(autoCacheExecuting().emplace_back(Run{book})));
}

void AutoCache::cancelAutoCache(const SearchItem& book) {
    const auto run = runOf(book);
    if (run == autoCacheExecuting().end()) return;
    run->stop.request_stop();
    autoCacheExecuting().erase(run);
}

bool AutoCache::isAutoCacheExecuting(const SearchItem& book) {
    return runOf(book) != autoCacheExecuting().end();
}

}  // namespace qoru
