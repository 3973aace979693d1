/*
 * Checks how plain text is cut into chapters and paragraphs, and how text files are read from disk
 * and stored as books. The cutting tests work on strings alone, one of them against plain regular
 * expressions on random input. The storage tests import the same path each time, so a second
 * import meets the book left by the first.
 */
#include "page/local_improt/local_book.h"

#include <QDir>
#include <QRandomGenerator>

#include <sys/stat.h>

#include "api/content_manage.h"
#include "database/cache_data_item_manage.h"
#include "database/favorite_manage.h"
#include "page/local_improt/text_book.h"
#include "support/library_fixture.h"
#include "utils/charset.h"
#include "utils/files.h"
#include "utils/regexp.h"

namespace qoru {
namespace {

using testing::ElementsAre;
using LocalBooks = LibraryTest;

// The text is shown unchanged, so the expected strings also fix which line breaks belong to a
// chapter.
QString outline(const QString& text) {
    QString result;
    for (const BookChapter& chapter : parseText(text, "书")) result += '[' + chapter.name + ']' + chapter.text;
    return result;
}

TEST(TextBook, IsCutAtItsHeadings) {
    const struct {
        QString text, expected;
    } cases[] = {
        {"序\n第一章 起\n甲\n\n第2回 承\r\n乙\n", "[null]序[第一章 起]甲[第2回 承]乙\n"},
        {"第一章 起\n甲\n第二章 承", "[第一章 起]甲[第二章 承]全文完"},
        {"第一章 起\n\n第一章 起\n甲\n第二章 承\n乙", "[第一章 起]\n甲[第二章 承]乙"},
        {"他读到第一章 就睡了\n", "[书]他读到第一章 就睡了\n"},
        {"", "[书]全文完"},
    };
    for (const auto& c : cases) EXPECT_EQ(outline(c.text), c.expected);
}

TEST(TextBook, LineEndsNeverChangeItsChapters) {
    const QString lf = "第一章 起\n甲\n第二章\n乙\n第三章 转\n丙\n";
    // 第二章 alone is no heading, as something must follow the 章. With CRLF a pattern that only
    // excludes line feeds would take the carriage return for that something, so line ends have to
    // be unified first.
    ASSERT_EQ(outline(lf), "[第一章 起]甲\n第二章\n乙[第三章 转]丙\n");
    for (const QString end : {"\r\n", "\r"}) EXPECT_EQ(outline(QString(lf).replace("\n", end)), outline(lf)) << end;
}

TEST(TextBook, FindsWhatThePlainPatternsFind) {
    // These patterns define the expected result. The fixed seed makes a failing run repeatable,
    // and the run of 16 letters is there to overstep the limits of 7 and 35 characters.
    const RegExp heading(uR"((\s|\n|^)(第)([\u4e00-\u9fa5a-zA-Z0-9]{1,7})[章|节|回|卷][^\n]{1,35}(\n|$))"_s);
    const RegExp paragraphEnd(uR"(^\s*|(\s{2,}|\n)\s*)"_s);
    const QStringList pieces{"第", "第一章", "第12节",        "卷", "\n", "\n", "\r\n", "\r", " ", "　",
                             "，", "一二三", QString(16, 'a')};
    QRandomGenerator random(1);
    for (int run = 0; run < 5'000; ++run) {
        QString text;
        for (int count = random.bounded(30); count > 0; --count) text += pieces[random.bounded(pieces.size())];

        QStringList expected;
        // CRLF has to go first, or each pair would become two line feeds. The paragraphs below are
        // compared on the raw text instead.
        const QString lineFeeds = QString(text).replace("\r\n", "\n").replace('\r', '\n');
        for (const RegExpMatch& match : heading.allMatches(lineFeeds)) {
            if (expected.isEmpty() && match.start() > 0) expected.append("null");
            if (expected.isEmpty() || expected.last() != trim(match.text())) expected.append(trim(match.text()));
        }
        QStringList names;
        for (const BookChapter& chapter : parseText(text, "书")) names.append(chapter.name);
        ASSERT_EQ(names, expected.isEmpty() ? QStringList{"书"} : expected) << text;
        ASSERT_EQ(paragraphsOf(text), paragraphEnd.split(text)) << text;
    }
}

TEST(LocalBookFiles, OnlyRegularFilesAreRead) {
    const QDir home = QDir::home();
    // Reading the device would never end and opening a pipe without a writer would block, so the
    // kind of file must be checked before it is opened.
    QFile::link("/dev/zero", home.filePath("zero.txt"));
    ASSERT_EQ(mkfifo(home.filePath("fifo.txt").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(home.filePath("fifo.epub").toLocal8Bit().constData(), 0600), 0);
    for (const QString name : {"zero.txt", "fifo.txt", "fifo.epub"}) {
        const QString path = home.filePath(name);
        const QString failure = thrownText([&] { await(readLocalBook(path, QFileInfo(path).suffix())); });
        EXPECT_EQ(failure, u"无法读取 %1: 这不是普通文件"_s.arg(path));
    }

    // A text saved as "Unicode".
    const QString text = u"\uFEFF第一章 起\r\n山路很长。"_s;
    writeFile(home.filePath("u.txt"), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    const LocalBook book = await(readLocalBook(home.filePath("u.txt"), "txt"));
    EXPECT_EQ(book.item.chapters->at(0).name, "第一章 起");
    EXPECT_EQ(book.chunks, QStringList{"山路很长。"});
}

SearchItem import(const QString& text) {
    const QString path = QDir::home().filePath("山中.v2.TXT");
    // Written as GBK under an upper-case suffix; the inner dot shows that only the last suffix is
    // cut from the name.
    writeFile(path, encodeText(text, Charset::gbk));
    return await(storeLocalBook(await(readLocalBook(path, "TXT"))));
}

TEST_F(LocalBooks, AreReadFromTheLibraryOnceTheFileIsGone) {
    SearchItem item = import("序言\n第一章 起\n　　山路很长。\n　　雨停了。\n");
    QFile::remove(*item.url);
    restart();

    item = *FavoriteManage::isFavorite(item).value().searchItem;
    EXPECT_EQ(item.name, "山中.v2");
    EXPECT_FALSE(item.enableUpdate);
    EXPECT_EQ(item.chaptersCount, 2);
    EXPECT_EQ(item.chapters->at(1), (ChapterItem{.name = "第一章 起", .url = "local_BOOK_URL_1.txt"}));
    item.durChapterIndex = 1;
    // The indentation is consumed as a separator, which leaves an empty first paragraph; the
    // closing line break leaves the last one.
    EXPECT_THAT(await(ContentManage::loadContent(item)).value(), ElementsAre("", "山路很长。", "雨停了。", ""));
}

TEST_F(LocalBooks, KeepTheirPlaceWhenImportedAgain) {
    SearchItem item = import("第一章 起\n甲\n第二章 承\n乙\n第三章 转\n丙");
    item.group = "在读";
    item.durChapterIndex = 2;
    item.lastReadTime = 5;
    await(FavoriteManage::update(item));

    item = import("第一章 起\n甲\n第二章 合\n丁");
    EXPECT_EQ(item.group, "在读");
    // The stored place 2 is beyond the new book's two chapters and is cut back to the last, 1,
    // with the chapter name taken from the new list. Two cache entries mean that the third old
    // chapter was removed.
    EXPECT_EQ(item.durChapterIndex, 1);
    EXPECT_EQ(item.durChapter, "第二章 合");
    EXPECT_EQ(item.lastReadTime, 5);
    EXPECT_EQ(CacheDataItemManage::collection().ids().size(), 2);
}

}  // namespace
}  // namespace qoru
