// Importing a local book stores its chapters' texts and its favorite in one transaction. Step n imports
// the text file of book n, which has 3 to 8 chapters; the files are written before the first step.

#include <QDir>

#include "api/content_manage.h"
#include "database/favorite_manage.h"
#include "library.h"
#include "model/site_rule.h"
#include "page/backup/backup_archive.h"
#include "page/local_improt/local_book.h"
#include "page/local_improt/text_book.h"
#include "scenario.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/text.h"

namespace qoru::crash {
namespace {

constexpr int kBooks = 100;
constexpr int kParagraphs = 40;

// Book 6 has 3 chapters, book 7 has 4 and book 11 has 8.
int chaptersOf(int book) {
    return 3 + book % 6;
}

QString pathOf(int book) {
    return QDir::home().filePath(u"books/书%1.txt"_s.arg(book));
}

// Each paragraph names its book, chapter and number, so a text stored under the wrong chapter or
// book differs from the expected one.
QString textOf(int book) {
    QString text;
    for (int chapter = 1; chapter <= chaptersOf(book); ++chapter) {
        text += u"第%1章 雨\n"_s.arg(chapter);
        for (int paragraph = 1; paragraph <= kParagraphs; ++paragraph) {
            text += u"　　书%1章%2段%3，"_s.arg(book).arg(chapter).arg(paragraph) + QString(60, u'雨') + u'\n';
        }
    }
    return text;
}

/// How the shelf knows the book, before it is read.
SearchItem keyOf(int book) {
    // The path serves as the book's address, which is what leeway() later recognizes the imported
    // books by.
    return SearchItem(u"书%1"_s.arg(book), kLocalBookSiteId, u"本地书籍"_s, SiteType::novel, pathOf(book));
}

class BookImports : public Scenario {
public:
    QCoro::Task<> prepare() override {
        // The files go into the home being prepared, so that each home copied from it has them
        // before its run starts.
        for (int book = 1; book <= kBooks; ++book) writeFile(pathOf(book), textOf(book).toUtf8());
        co_await fillLibrary(5);
        co_await writeBackup();
    }

    QStringList preparedProblems() override { return sampleProblems(5, readLibrary()); }

    QCoro::Task<> step(qint64 number) override {
        // No file exists beyond the last book. The throw ends the run as a failed step.
        if (number > kBooks) throw Error(u"there are only %1 books"_s.arg(kBooks));
        const LocalBook book = co_await readLocalBook(pathOf(int(number)), u"txt"_s);
        co_await storeLocalBook(book);
    }

    // Looks at all the books, not just the imported ones, and compares each stored one with a
    // fresh reading of its text file.
    QCoro::Task<Findings> check(Outcome outcome) override {
        Findings findings;
        const qint64 inFlight = stepInFlight(outcome);
        for (int book = 1; book <= kBooks; ++book) {
            const auto problem = problemOfBook(findings, book);
            const auto favorite = FavoriteManage::isFavorite(keyOf(book));
            const bool stored = favorite.has_value();
            if (book == inFlight) findings.inFlight = stored ? InFlight::stored : InFlight::absent;
            // With 4 steps done and step 5 in flight, books 1 to 4 must be on the shelf, book 5
            // may be, and books 6 to 100 must not be.
            if (book <= outcome.done && !stored) problem(u"imported, but not on the shelf"_s);
            if (book > outcome.done && book != inFlight && stored) problem(u"on the shelf, but never imported"_s);

            // The transaction stores both or neither, so a book that is off the shelf must have
            // left no chapter texts behind either.
            if (!stored) {
                for (int chapter = 0; chapter < chaptersOf(book); ++chapter) {
                    if (ContentManage::isCacheContent(chapter, keyOf(book))) problem(u"chapters without their book"_s);
                }
                continue;
            }
            const LocalBook expected = co_await readLocalBook(pathOf(book), u"txt"_s);
            const SearchItem& item = *favorite->searchItem;
            try {
                // Both the stored count and the decoded list have to match. An error while reading
                // them becomes a problem of this book, and its texts are still compared
                // afterwards.
                if (item.chaptersCount != expected.chunks.size() ||
                    item.chapters.value_or(ChapterList()).items().size() != expected.chunks.size()) {
                    problem(u"the chapter list is not the book's"_s);
                }
            } catch (const std::exception& error) {
                problem(errorText(error));
            }
            for (qsizetype chapter = 0; chapter < expected.chunks.size(); ++chapter) {
                if (ContentManage::cachedContent(chapter, item) != paragraphsOf(expected.chunks[chapter])) {
                    problem(u"chapter %1 is not its text"_s.arg(chapter));
                }
            }
            // Chapters count from 0, so the number of chunks is the first index past the end.
            if (ContentManage::isCacheContent(expected.chunks.size(), item)) problem(u"a chapter too many"_s);
        }
        co_return findings;
    }

    // Picks out the records that steps may have added: favorites carry the book's path in "url",
    // cached chapters in "searchUrl". Both the local site and the books folder must match, and
    // other records get the default leeway.
    Leeway leeway(const QString& kind, const Json& record) const override {
        if (kind != u"favorite" && kind != u"cache") return {};
        const QString book =
            jsonAs<QString>(jsonMember(record, kind == u"favorite" ? "url" : "searchUrl")).value_or(QString());
        return {.whole = siteOf(record) == kLocalBookSiteId && book.startsWith(QDir::home().filePath(u"books/"_s))};
    }
};

}  // namespace

std::unique_ptr<Scenario> bookImports() {
    return std::make_unique<BookImports>();
}

}  // namespace qoru::crash
