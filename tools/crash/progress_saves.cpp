// The reader saves the position at each chapter it enters: the favorite and the history entry, in one
// transaction. Step n enters chapter n % 40 of book n % 12 at content index n, as a page turn does. The
// readers opened the books before the update check found five more chapters of each, so what they hold is
// older than the favorites, and a save must take only the position from them.

#include <QDir>

#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/item_records.h"
#include "database/reading_progress.h"
#include "library.h"
#include "page/backup/backup_archive.h"
#include "page/novel/model/open_book.h"
#include "scenario.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/text.h"

namespace qoru::crash {
namespace {

constexpr int kBooks = 12;
constexpr int kChapters = 40;
constexpr int kUnseenChapters = 5;

// Books are numbered from 1 and steps wrap round them: step 1 enters book 2, step 11 book 12 and
// step 12 book 1.
int bookOf(qint64 step) {
    return int(step % kBooks) + 1;
}

// Zero-based, as durChapterIndex is: step 39 enters chapter 39, step 40 is back at chapter 0.
int chapterOf(qint64 step) {
    return int(step % kChapters);
}

/// The last of the first `steps` steps that saved the book; 0 for none.
qint64 lastSaveOf(int book, qint64 steps) {
    // Any 12 consecutive steps touch every book, so this ends after 12 tries at most. With 14
    // steps done, book 2 gives 13 and book 4 gives 3. The 0 for a book not yet saved equals the
    // content index that prepare stores, so check needs no special case for it.
    for (qint64 step = steps; step > 0; --step) {
        if (bookOf(step) == book) return step;
    }
    return 0;
}

SearchItem shelved(int book) {
    return novel(u"a"_s, book, kChapters);
}

/// The books as the readers opened them.
QString openBooksPath() {
    return QDir::home().filePath(u"open-books.json"_s);
}

class ProgressSaves : public Scenario {
public:
    QCoro::Task<> prepare() override {
        co_await fillLibrary(5);
        for (int book = 1; book <= kBooks; ++book) {
            SearchItem item = shelved(book);
            item.durChapterIndex = 0;
            item.durContentIndex = 0;
            co_await FavoriteManage::update(item);
            co_await saveReadingProgress(item);
        }
        // The order matters here: the favorite is turned to JSON while it has 40 chapters, and the
        // five further chapters are stored after that. The other way round, the readers would hold
        // the full list, and a save that wrote their whole item back would lose nothing that check
        // could notice.
        Json opened = Json::array();
        for (int book = 1; book <= kBooks; ++book) {
            const auto stored = FavoriteManage::isFavorite(shelved(book));
            if (!stored) throw Error(u"book %1 is not on the shelf"_s.arg(book));
            opened.push_back(stored->searchItem->toJson());
            const SearchItem longer = novel(u"a"_s, book, kChapters + kUnseenChapters);
            const FetchedChapters found{*longer.chapters, longer.url};
            co_await ItemRecords::storeNewChapters(*stored->searchItem, found);
        }
        writeFile(openBooksPath(), jsonEncodeUtf8(opened));
        co_await writeBackup();
    }

    QStringList preparedProblems() override {
        QStringList problems = sampleProblems(5, readLibrary());
        for (int book = 1; book <= kBooks; ++book) {
            const auto favorite = FavoriteManage::isFavorite(shelved(book));
            const auto entry = HistoryManage::collection().get(HistoryItem{shelved(book)}.recordId());
            if (!favorite || !entry || !entry->searchItem) {
                problems.append(u"book %1 is not on the shelf and in the history"_s.arg(book));
                continue;
            }
            const SearchItem& saved = *favorite->searchItem;
            // The update flag must be set as well, which shows that the new chapters were stored
            // as an update and not just as part of the item.
            if (saved.durContentIndex != 0 || saved.durChapterIndex != 0 || entry->searchItem->durContentIndex != 0 ||
                saved.chapters.value_or(ChapterList()).size() != kChapters + kUnseenChapters || !saved.updateFlag) {
                problems.append(u"book %1 is not at its start with five unseen chapters"_s.arg(book));
            }
        }
        const Json opened = jsonDecodeUtf8(readFile(openBooksPath()));
        if (opened.size() != kBooks) problems.append(u"the readers hold %1 books"_s.arg(opened.size()));
        return problems;
    }

    QCoro::Task<> start() override {
        for (const Json& opened : jsonDecodeUtf8(readFile(openBooksPath()))) {
            // The file lists the books in ascending order, so book b ends up at index b - 1, where
            // step looks for it. The items come from the file and not from the library, which
            // already has 45 chapters for each.
            books_.push_back(
                std::make_unique<OpenBook>(std::make_shared<SearchItem>(SearchItem::fromBackupJson(opened))));
        }
        co_return;
    }

    QCoro::Task<> step(qint64 number) override {
        // The log has to exist before the save starts, since a save that fails is known here by
        // its messages alone.
        const ToastLog toasts;
        // The step number itself becomes the content index, so the stored position names the step
        // that wrote it.
        books_.at(bookOf(number) - 1)->updateSearchItem(chapterOf(number), number);
        // The reader does not wait for the save, but it is written before anything asked for later.
        const auto nothing = [] { return true; };
        // The empty task is queued behind the save, so awaiting it means that the save has been
        // written or has failed. Without it the step could be reported done too early, and check
        // would take a save that was still waiting for a lost one.
        co_await DataBaseUtils::database().afterWrites(nothing);
        if (!toasts.messages.isEmpty()) throw Error(toasts.messages.join(u" / "_s));
    }

    QCoro::Task<Findings> check(Outcome outcome) override {
        Findings findings;
        // This is 0 after a reported failure, so the book of the failed step must still be at its
        // earlier position.
        const qint64 inFlight = stepInFlight(outcome);
        for (int book = 1; book <= kBooks; ++book) {
            const auto problem = problemOfBook(findings, book);
            const auto favorite = FavoriteManage::isFavorite(shelved(book));
            const auto entry = HistoryManage::collection().get(HistoryItem{shelved(book)}.recordId());
            if (!favorite || !entry || !entry->searchItem) {
                problem(u"the favorite or the history entry is gone"_s);
                continue;
            }
            const SearchItem& saved = *favorite->searchItem;
            const SearchItem& read = *entry->searchItem;
            // Reading the items can throw on a damaged list; that counts as a problem of this
            // book, and the remaining checks go on.
            try {
                if (saved.chapters.value_or(ChapterList()).items().size() != kChapters + kUnseenChapters) {
                    problem(u"chapters are lost"_s);
                }
            } catch (const std::exception& error) {
                problem(errorText(error));
            }
            // Both records are written in one transaction, so after a kill they may both be old or
            // both be new, but may not differ.
            if (saved.durContentIndex != read.durContentIndex || saved.durChapterIndex != read.durChapterIndex ||
                saved.durChapter != read.durChapter || saved.lastReadTime != read.lastReadTime) {
                problem(u"the favorite is at %1, the history at %2"_s.arg(saved.durContentIndex.value_or(-1))
                            .arg(read.durContentIndex.value_or(-1)));
            }

            const qint64 position = saved.durContentIndex.value_or(-1);
            // Say 14 steps were reported and the run was killed. Step 15 was then in flight, and
            // it enters book 4, whose last reported save is step 3. Book 4 may be at 15 (stored)
            // or at 3 (absent), and anything else is a problem. The other books must be exactly at
            // their expected step.
            const qint64 expected = lastSaveOf(book, outcome.done);
            const bool isInFlight = inFlight > 0 && bookOf(inFlight) == book;
            if (isInFlight) findings.inFlight = position == inFlight ? InFlight::stored : InFlight::absent;
            if (position != expected && !(isInFlight && position == inFlight)) {
                problem(u"saved at step %1, where step %2 was the last reported"_s.arg(position).arg(expected));
            } else if (position > 0 && saved.durChapterIndex != chapterOf(position)) {
                problem(u"step %1 is stored with another chapter"_s.arg(position));
            }
        }
        co_return findings;
    }

    // The chapter list is left out of the keys on purpose: a save that put the readers' 40
    // chapters back must show up as a difference from the prepared library.
    Leeway leeway(const QString& kind, const Json& record) const override {
        if (siteOf(record) != u"a") return {};
        if (kind == u"history") return {.whole = true};  // Each save is a new entry.
        if (kind == u"favorite") {
            return {.keys = {u"durChapter"_s, u"durChapterIndex"_s, u"durContentIndex"_s, u"lastReadTime"_s,
                             u"updateFlag"_s}};
        }
        return {};
    }

private:
    std::vector<std::unique_ptr<OpenBook>> books_;
};

}  // namespace

std::unique_ptr<Scenario> progressSaves() {
    return std::make_unique<ProgressSaves>();
}

}  // namespace qoru::crash
