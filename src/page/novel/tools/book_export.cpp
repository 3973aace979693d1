/*
 * Writes a book from the chapter cache into one text file. exportBook first waits for pending
 * cache writes, then lets writeBook do the reading and writing in the pool. Failed writes are
 * thrown there and reach the awaiting caller.
 */
#include "page/novel/tools/book_export.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <cerrno>

#include "api/content_manage.h"
#include "database/data_base_utils.h"
#include "utils/cache_util.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/preformatted.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QString timeText(qint64 microseconds) {
    // QDateTime stops at milliseconds, so the last three digits are added by hand: a remainder of
    // 7 turns ".123" into ".123007", and a remainder of 0 adds nothing.
    const QString text = QDateTime::fromMSecsSinceEpoch(microseconds / 1000).toString(u"yyyy-MM-dd HH:mm:ss.zzz");
    return microseconds % 1000 == 0 ? text : text + QString::number(microseconds % 1000).rightJustified(3, u'0');
}

QString titleBlock(const SearchItem& book) {
    QString text = book.name.value_or(QString()) + u"\n\n"_s;
    if (book.author && !book.author->isEmpty()) text += u"作者：[%1]\n"_s.arg(book.author->join(u", "_s));
    if (!Utils::empty(book.siteName)) text += u"来源：%1\n"_s.arg(*book.siteName);
    text += u"时间：%1\n"_s.arg(timeText(nowMicroseconds()));
    if (!Utils::empty(book.description)) text += u"\n简介\n\n\n%1\n"_s.arg(*book.description);
    return text + u"\n\n\n"_s;
}

QString pathOf(const SearchItem& book) {
    const QString name = trim(book.name.value_or(QString()));
    // A name that is empty or only blanks gives way to the current time in milliseconds.
    const QString stem = name.isEmpty() ? QString::number(nowMilliseconds()) : name;
    return CacheUtil(u"download"_s).getFileName(stem + u".txt"_s);
}

/// A text file shows preformatted lines as they are.
QStringList asWritten(QStringList lines) {
    for (QString& line : lines) {
        if (const auto text = Preformatted::textOf(line)) line = text->toString();
    }
    return lines;
}

/// Chapter by chapter, so that the book is never in memory whole.
QString writeBook(const SearchItem& book) {
    QString path = pathOf(book);
    // QSaveFile does not create folders.
    QFileInfo(path).dir().mkpath(u"."_s);
    // Writes to a temporary file until commit(), so an export that fails halfway leaves an earlier
    // file untouched.
    QSaveFile file(path);
    const auto check = [&](bool succeeded) {
        if (!succeeded) throw writeFailure(path, file, errno);
    };
    const auto write = [&](const QString& text) { check(writeWhole(file, text.toUtf8())); };

    check(file.open(QIODevice::WriteOnly));
    write(titleBlock(book));
    const ChapterList chapters = book.chapters.value_or(ChapterList());
    for (qint64 index = 0; const ChapterItem& chapter : chapters) {
        write(u"\n\n\n%1\n\n\n"_s.arg(chapter.name.value_or(QString())));
        // The index advances for each chapter, cached or not, and so stays the chapter's position
        // in the book.
        write(asWritten(ContentManage::cachedContent(index++, book)).join(u'\n'));
    }
    check(file.flush() && file.commit());
    return path;
}

}  // namespace

QCoro::Task<QString> exportBook(SearchItem book) {
    // The chapter just read may still be on its way into the cache.
    auto stored = DataBaseUtils::database().afterWrites([] {});
    co_await stored;
    // Holds its own copy of the book for the pool thread.
    const auto write = [book] { return writeBook(book); };
    co_return co_await runInPool(write);
}

}  // namespace qoru
