// A change of source replaces the favorite on one site by the same work on another, at the same position,
// takes its bookmarks and history entry along and drops the old site's cached chapters, in one
// transaction. Step n moves book n from site "a", where it has 30 chapters and is read to the 26th, to
// site "b", which gives it 20.

#include "database/chapter_moves.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/item_records.h"
#include "library.h"
#include "model/book_mark.h"
#include "model/cache_data_item.h"
#include "model/library_items.h"
#include "model/site_rule.h"
#include "page/backup/backup_archive.h"
#include "scenario.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru::crash {
namespace {

constexpr int kBooks = 200;
constexpr int kOldChapters = 30;
constexpr int kNewChapters = 20;
constexpr int kCachedChapters = 10;
// Zero-based, and deliberately beyond the 20 chapters of the new site, so that the move has to
// bring the position down to the last chapter, index 19.
constexpr qint64 kReadChapter = 25;
constexpr qint64 kBookmarkedChapter = 10;  ///< On both sites.

SearchItem onOldSite(int book) {
    return novel(u"a"_s, book, kOldChapters);
}

SearchItem onNewSite(int book) {
    return novel(u"b"_s, book, kNewChapters);
}

// The description keeps the form it has on site a, with chapter index 10 shown as number 11. The
// same value is expected after the move, so the bookmark must arrive unchanged.
BookMarkItem bookmarkOf(int book) {
    return {.chapterIndex = kBookmarkedChapter,
            .page = 2,
            .desc = u"第%1章 a"_s.arg(kBookmarkedChapter + 1),
            .text = u"书签%1"_s.arg(book)};
}

/// What is wrong with the bookmarks of a book that is now `on` one site and `off` the other.
std::optional<QString> bookmarkProblem(int book, const SearchItem& on, const SearchItem& off) {
    const auto bookmarks = DataBaseUtils::database().collection<BookMarkDataItem>();
    // The site the book is not on is checked first, so a bookmark record found on both sites is
    // reported as left behind.
    if (bookmarks.contains(bookmarksIdOf(off))) return u"bookmarks are left where the book is not"_s;
    const auto kept = bookmarks.get(bookmarksIdOf(on));
    if (!kept || kept->items != QList{bookmarkOf(book)}) return u"the bookmarks did not come along"_s;
    return std::nullopt;
}

/// The same for the history entry.
std::optional<QString> historyProblem(const SearchItem& on, const SearchItem& off) {
    const auto history = HistoryManage::collection();
    if (history.contains(HistoryItem{off}.recordId())) return u"the history lists the book where it is not"_s;
    const auto entry = history.get(HistoryItem{on}.recordId());
    // The caller must set the content index of `on` to the book number first, since the entry is
    // compared with it.
    if (!entry || !entry->searchItem || entry->searchItem->durContentIndex != on.durContentIndex) {
        return u"the history entry did not come along"_s;
    }
    return std::nullopt;
}

// Gives a count from 0 to 10 rather than a yes or no, so that a partly dropped cache can be told
// from a full or an empty one.
int cachedOnOldSite(int book) {
    const auto cache = DataBaseUtils::database().collection<CacheDataItem>();
    int count = 0;
    for (int chapter = 0; chapter < kCachedChapters; ++chapter) {
        count += cache.contains(CacheDataItem::idOf(u"a"_s, *onOldSite(book).url, chapter)) ? 1 : 0;
    }
    return count;
}

class SourceChanges : public Scenario {
public:
    QCoro::Task<> prepare() override {
        co_await fillLibrary(5);
        co_await DataBaseUtils::database().writeTxn([](Transaction& transaction) {
            for (int book = 1; book <= kBooks; ++book) {
                SearchItem item = onOldSite(book);
                item.durChapterIndex = kReadChapter;
                // Content index and read time both equal the book number, so a position that ended
                // up with the wrong book is noticed.
                item.durContentIndex = book;
                item.lastReadTime = book;
                transaction.collection<FavoriteItem>().put({item});
                transaction.collection<HistoryItem>().put(HistoryManage::entryOf(item));
                transaction.collection<BookMarkDataItem>().put({.siteId = u"a"_s,
                                                                .searchUrl = *item.url,
                                                                .siteType = SiteType::novel,
                                                                .time = 1,
                                                                .items = {bookmarkOf(book)}});
                // Ten cached chapters per book give the move several records to delete in the same
                // transaction that replaces the favorite.
                for (int chapter = 0; chapter < kCachedChapters; ++chapter) {
                    transaction.collection<CacheDataItem>().put({.siteId = u"a"_s,
                                                                 .searchUrl = *item.url,
                                                                 .time = nowMilliseconds(),
                                                                 .chapterIndex = chapter,
                                                                 .content = u"[\"%1\"]"_s.arg(QString(500, u'文'))});
                }
            }
        });
        co_await writeBackup();
    }

    QStringList preparedProblems() override {
        QStringList problems = sampleProblems(5, readLibrary());
        for (int book = 1; book <= kBooks; ++book) {
            const auto problem = [&](const QString& text) { problems.append(u"book %1: "_s.arg(book) + text); };
            const auto stored = FavoriteManage::isFavorite(onOldSite(book));
            if (!stored || stored->searchItem->durChapterIndex != kReadChapter ||
                stored->searchItem->durContentIndex != book || stored->searchItem->lastReadTime != book ||
                stored->searchItem->chapters.value_or(ChapterList()).size() != kOldChapters) {
                problem(u"not on site a as read"_s);
            }
            if (cachedOnOldSite(book) != kCachedChapters) problem(u"its cached chapters are missing"_s);
            // The sample item has to be given the content index that prepare stored, because
            // historyProblem compares it with the entry.
            SearchItem on = onOldSite(book);
            on.durContentIndex = book;
            if (const auto text = bookmarkProblem(book, on, onNewSite(book))) problem(*text);
            if (const auto text = historyProblem(on, onNewSite(book))) problem(*text);
        }
        return problems;
    }

    QCoro::Task<> step(qint64 number) override {
        // Each step uses up one book, so there are no more steps than books; this check also keeps
        // the conversions to int below in range.
        if (number > kBooks) throw Error(u"there are only %1 books"_s.arg(kBooks));
        const auto stored = FavoriteManage::isFavorite(onOldSite(int(number)));
        if (!stored) throw Error(u"book %1 is not on site a"_s.arg(number));
        // The stored favorite is copied because it carries the position to be taken along; a fresh
        // sample item would not have the one that prepare set.
        const auto item = std::make_shared<SearchItem>(*stored->searchItem);
        SearchItem copy = onNewSite(int(number));
        // The chapters go into `fetched` before they are reset on the copy, which would leave
        // nothing to read. The new item thus comes without chapters, and replaceSource gets them
        // separately.
        const FetchedChapters fetched{.chapters = *copy.chapters, .url = copy.url};
        copy.chapters.reset();
        copy.chaptersCount.reset();
        co_await ItemRecords::replaceSource(item, copy, fetched);
    }

    QCoro::Task<Findings> check(Outcome outcome) override {
        Findings findings;
        const qint64 inFlight = stepInFlight(outcome);
        for (int book = 1; book <= kBooks; ++book) {
            const auto problem = problemOfBook(findings, book);
            const auto old = FavoriteManage::isFavorite(onOldSite(book));
            const auto moved = FavoriteManage::isFavorite(onNewSite(book));
            // The book must be on exactly one site. If both or neither hold it, there is no
            // telling which bookmarks and cache belong to it, so the other checks are skipped.
            if (old.has_value() == moved.has_value()) {
                problem(old ? u"on both sites"_s : u"on neither site"_s);
                continue;
            }
            // After a reported failure inFlight is 0, which matches no book, as they start at 1.
            if (book == inFlight) findings.inFlight = moved ? InFlight::stored : InFlight::absent;
            // With seven steps reported and then a kill, books 1 to 7 must be on site b, book 8
            // may be on either and books 9 to 200 must be on site a. After a reported failure of
            // step 8, book 8 must be on site a too.
            if (book <= outcome.done && !moved) problem(u"moved, but still on the old site"_s);
            if (book > outcome.done && book != inFlight && moved) problem(u"on the new site, but never moved"_s);

            // The cache must agree with the side the favorite is on, also for the step in flight:
            // 10 chapters before the move, none after it. Three left beside a moved favorite would
            // mean that the two were not changed together.
            const int cached = cachedOnOldSite(book);
            if (old && cached != kCachedChapters)
                problem(u"%1 cached chapters of the old site are gone"_s.arg(kCachedChapters - cached));
            if (moved && cached != 0) problem(u"%1 cached chapters of the old site are left"_s.arg(cached));
            SearchItem on = moved ? onNewSite(book) : onOldSite(book);
            on.durContentIndex = book;
            const SearchItem off = moved ? onOldSite(book) : onNewSite(book);
            if (const auto text = bookmarkProblem(book, on, off)) problem(*text);
            if (const auto text = historyProblem(on, off)) problem(*text);
            // A book still on site a has no new chapter list or adjusted position to compare.
            if (!moved) continue;
            const SearchItem& item = *moved->searchItem;
            // Reading a damaged chapter list may throw, which is recorded for this book so that
            // the remaining books are still checked.
            try {
                if (item.chaptersCount != kNewChapters ||
                    item.chapters.value_or(ChapterList()) != *onNewSite(book).chapters) {
                    problem(u"the new site's chapters are not stored"_s);
                }
            } catch (const std::exception& error) {
                problem(errorText(error));
            }
            // Chapter index 25 does not exist among 20 chapters, so it must have become 19, while
            // content index and read time must be as they were.
            if (item.durChapterIndex != kNewChapters - 1 || item.durContentIndex != book || item.lastReadTime != book) {
                problem(u"the position did not come along"_s);
            }
        }
        co_return findings;
    }

    Leeway leeway(const QString& kind, const Json& record) const override {
        const QString site = siteOf(record);
        // Both sites are exempt, since a move removes records under a and adds them under b. Other
        // kinds of record on these sites must still match the prepared library.
        const bool moving = site == u"a" || site == u"b";
        return {.whole =
                    moving && (kind == u"favorite" || kind == u"cache" || kind == u"bookmark" || kind == u"history")};
    }
};

}  // namespace

std::unique_ptr<Scenario> sourceChanges() {
    return std::make_unique<SourceChanges>();
}

}  // namespace qoru::crash
