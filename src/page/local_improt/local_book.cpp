/*
 * Turns a text or EPUB file into a book item with its chapter texts and pictures, then puts it on
 * the shelf. Reading works on a pool thread and leaves the database alone; storing writes
 * everything in one transaction. Between the two, position is the link: chapter n of the item,
 * chunk n and cache entry n belong together, and so do picture n and its address.
 */
#include "page/local_improt/local_book.h"

#include <QFileInfo>

#include "database/chapter_moves.h"
#include "database/data_base_utils.h"
#include "database/item_records.h"
#include "model/cache_data_item.h"
#include "model/library_items.h"
#include "model/site_rule.h"
#include "page/local_improt/epub_book.h"
#include "page/local_improt/text_book.h"
#include "utils/auto_decode.h"
#include "utils/json.h"
#include "utils/log.h"

namespace qoru {
namespace {

// Expects the extension in lower case, and refuses others before the file is opened.
LocalBook read(const QString& path, const QString& extension) {
    const bool isText = extension == u"txt";
    if (!isText && extension != u"epub") throw FormatError(u"不支持 %1 格式,只能导入 txt 和 epub"_s.arg(extension));

    const QString name = QFileInfo(path).completeBaseName();
    LocalBook book{SearchItem(name, kLocalBookSiteId, u"本地书籍"_s, SiteType::novel, path)};
    QList<BookChapter> parsed;
    if (isText) {
        parsed = parseText(autoReadFile(path), name);
    } else {
        EpubBook epub = parseEpub(path, name, [&](qsizetype n) { return CacheDataItem::bookPictureUrl(path, n); });
        parsed = std::move(epub.chapters);
        book.pictures = std::move(epub.pictures);
        if (epub.cover) book.item.cover = CacheDataItem::bookPictureUrl(path, *epub.cover);
    }
    QList<ChapterItem> chapters;
    for (const BookChapter& chapter : std::as_const(parsed)) {
        // Taken before the append, so the first chapter is `local_BOOK_URL_0.txt` in a text book
        // but `1.txt` in an EPUB.
        const qsizetype index = chapters.size();
        const QString url = isText ? u"local_BOOK_URL_%1.txt"_s.arg(index) : u"%1.txt"_s.arg(index + 1);
        chapters.append({.name = chapter.name, .url = url});
        book.chunks.append(chapter.text);
    }
    logLine(QString::number(chapters.size()));
    book.item.enableUpdate = false;
    // Must come before the next line, which moves the list away.
    book.item.chaptersCount = chapters.size();
    book.item.chapters = ChapterList(std::move(chapters));
    return book;
}

void storeChunks(Transaction& transaction, const LocalBook& book) {
    // Clears first: if a book of 10 chapters now has 7, the old entries 7 to 9 would otherwise
    // stay behind.
    removeCache(transaction, book.item);
    auto cache = transaction.collection<CacheDataItem>();
    CacheDataItem entry{.siteId = kLocalBookSiteId, .searchUrl = textOrNull(book.item.url), .time = nowMilliseconds()};
    for (entry.chapterIndex = 0; entry.chapterIndex < book.chunks.size(); ++entry.chapterIndex) {
        entry.content = jsonEncodeTexts(paragraphsOf(book.chunks[entry.chapterIndex]));
        cache.put(entry);
    }
    for (qsizetype number = 0; number < book.pictures.size(); ++number) {
        cache.put(CacheDataItem::bookPicture(entry.searchUrl, number, book.pictures[number], entry.time));
    }
}

}  // namespace

// The strings are captured by value, since the caller's references need not last until the pool
// thread runs.
QCoro::Task<LocalBook> readLocalBook(const QString& path, const QString& extension) {
    return runInPool([path, extension] { return read(path, extension.toLower()); });
}

// The book is captured by value too, so the caller may change or drop its own meanwhile. The shelf
// place is taken before the put, and the item returned is the one that was put.
QCoro::Task<SearchItem> storeLocalBook(const LocalBook& book) {
    return DataBaseUtils::database().writeTxn([book](Transaction& transaction) {
        storeChunks(transaction, book);
        SearchItem item = book.item;
        item.createTime = nowMilliseconds();
        ItemRecords::takeFavoritePlace(item);
        transaction.collection<FavoriteItem>().put({item});
        return item;
    });
}

}  // namespace qoru
