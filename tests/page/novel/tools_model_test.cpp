/*
 * Exercises reading aloud, bookmarks, caching, export and selection geometry without a window.
 * Tests that need a page open it through the fixture's navigator and then drive the reader's parts
 * directly, checking utterances, toasts, stored rows and counts of fetches. Effects that must come
 * are waited for; effects that must not come are looked for after runPending(). The scripted
 * speech and the held chapters stop the work at a chosen point, so the order of steps within a
 * test matters.
 */
#include <QDir>
#include <QRegularExpression>

#include "api/content_manage.h"
#include "database/book_mark_data_item_manage.h"
#include "database/cache_data_item_manage.h"
#include "page/novel/layout/paginator.h"
#include "page/novel/tools/auto_cache.h"
#include "page/novel/tools/book_export.h"
#include "support/file_size_limit.h"
#include "tools_fixture.h"
#include "utils/cache_util.h"
#include "utils/files.h"

namespace qoru {
namespace {

using testing::ElementsAre;

class Tools : public ToolsTest {
protected:
    // The pages are closed while the base fixture is still whole, since its own teardown comes
    // after.
    void TearDown() override {
        await(navigator.closeAll());
        ToolsTest::TearDown();
    }

    void open(PageSwitch mode = PageSwitch::none) { ReaderTest::open(navigator, mode); }

    /// For showing that something does not happen: all that was due has had its turn.
    static void runPending() {
        // One round can start work that queues more, so the wait is repeated; a single pass could
        // end before a follow-up step had run.
        for (int i = 0; i < 5; ++i) await(DataBaseUtils::database().afterWrites([] {}));
    }

    Navigator navigator{routes()};
};

TEST_F(Tools, ReadAloudGoesThroughTheChaptersToTheEndOfTheBook) {
    novels.chapterCount = 2;
    // The empty paragraph and the picture are passed over: the utterances are the title with "一",
    // then "二", then the next chapter's title with "三". An utterance is the title, a line break
    // and the paragraph, and the title is left empty after the first one of a chapter.
    novels.texts = {{0, {"", "一", "@img /a.png", "二"}}, {1, {"三"}}};
    Profile::instance().setNovelTTSRate(0.8);
    Profile::instance().setNovelVoices(R"({"locale":"zh-HK","name":"阿明"})");
    open();
    reader->readAloud()->speak();
    EXPECT_EQ(speech.hearOut(), NovelSite::chapterName(0) + "\n一");
    EXPECT_EQ(speech.hearOut(), "\n二");
    EXPECT_EQ(speech.hearOut(), NovelSite::chapterName(1) + "\n三");
    EXPECT_TRUE(toasted("没有下一章了"));
    // Running out of chapters ends the speech but not the reading mode.
    EXPECT_TRUE(reader->readAloud()->ttsMode());
    EXPECT_EQ(saved().durChapterIndex, 1);
    EXPECT_EQ(speech.rate, 0.8);
    EXPECT_EQ(speech.voice.name, "阿明");
}

TEST_F(Tools, ReadAloudGivesWayToOneTextRestartsAndEndsWithThePage) {
    novels.texts[0] = QStringList{"一", "二", "三"};
    // Voice settings that cannot be parsed must not keep the reading from starting, nor raise a
    // toast, as the last check shows.
    Profile::instance().setNovelVoices("[broken");
    open();
    ReadAloud& aloud = *reader->readAloud();
    aloud.speak();
    const QString first = speech.heard();
    aloud.tts("插话");
    // The first utterance is still open here, and hearOut() would take it for the interjection if
    // the change to the new text had not had its turn.
    runPending();
    EXPECT_EQ(speech.hearOut(), "插话");
    EXPECT_EQ(speech.heard(), "\n二");

    // Speaking again in the middle of a reading starts over: "\n二" is open, yet the next utterance
    // is the first one again, title included.
    aloud.speak();
    runPending();
    aloud.pauseTTS();
    runPending();
    EXPECT_FALSE(speech.isSpeaking());
    aloud.speak();
    speech.heard();
    reader->close();
    runPending();
    EXPECT_FALSE(speech.isSpeaking());
    // In order: the reading, the interjection, the reading going on behind it, the restart, and
    // the paragraph taken up again after the pause.
    EXPECT_THAT(speech.spoken, ElementsAre(first, "插话", "\n二", first, first));
    EXPECT_THAT(toasts.messages, testing::IsEmpty());
}

TEST_F(Tools, ReadAloudEndsAtTheFifthFailureOrWhenTheServiceFallsSilent) {
    open();
    reader->readAloud()->speak();
    // Each round lets one utterance succeed and fails the next, so a success in between does not
    // reset the count. Five rounds make 2 × 5 = 10 utterances, and no eleventh follows.
    for (int i = 0; i < 5; ++i) {
        speech.hearOut();
        speech.heard();
        speech.utterance.fail(Error("坏了"));
    }
    EXPECT_TRUE(toasted("朗读失败!坏了"));
    EXPECT_EQ(speech.spoken.size(), 10);

    reader->readAloud()->speak();
    speech.heard();
    // A StateError ends the reading at once, without the allowance that other errors get: one more
    // utterance makes 11.
    speech.utterance.fail(StateError("没有响应"));
    EXPECT_TRUE(toasted("朗读失败!没有响应"));
    EXPECT_EQ(speech.spoken.size(), 11);
}

class ReadingAloud : public Tools, public testing::WithParamInterface<PageSwitch> {
protected:
    /// Of the layout, whose paragraphs begin with the title.
    int paragraphOf(const QString& utterance) const {
        // Cuts off the title before the line break. The result is -1 for text that is not in the
        // layout and 0 for the title itself, so a paragraph that was really read gives more than
        // 0.
        return int(reader->spans()->paragraphs.indexOf(utterance.section(u'\n', 1)));
    }

    bool inSight(int paragraph) const {
        const ChapterLayout& chapter = *reader->spans();
        if (reader->content() == NovelPageProvider::Pages) {
            // The flow counts its pages from 1 and the layout from 0.
            return chapter.pageOf({paragraph, 0}) == reader->pageFlow()->currentPage() - 1;
        }
        const double top = reader->scrollFlow()->offset();
        // In scroll mode the whole paragraph has to lie within the view, its end included.
        return chapter.columnYOf({paragraph, 0}) >= top &&
               chapter.columnEndOf(paragraph) <= top + chapter.textArea.height();
    }
};

TEST_P(ReadingAloud, ThePageFollowsTheVoiceAndAPauseKeepsItsParagraph) {
    open(GetParam());
    ReadAloud& aloud = *reader->readAloud();
    aloud.speak();
    // True once the voice has pulled the view to the third page or beyond, or more than 1000 down
    // the column, which is far enough to show that it follows.
    const auto movedOn = [&] {
        return reader->content() == NovelPageProvider::Pages ? reader->pageFlow()->currentPage() > 2
                                                             : reader->scrollFlow()->offset() > 1000;
    };
    int paragraph = 0;
    while (!movedOn()) {
        paragraph = paragraphOf(speech.heard());
        ASSERT_GT(paragraph, 0);
        ASSERT_TRUE(waitUntil([&] { return inSight(paragraph); })) << paragraph;
        // The paragraph that moved the view is left unfinished, so that the pause below falls in
        // the middle of it.
        if (!movedOn()) speech.hearOut();
    }
    EXPECT_EQ(reader->durChapterIndex(), 0);

    aloud.pauseTTS();
    runPending();
    EXPECT_FALSE(speech.isSpeaking());
    aloud.speak();
    // The paused paragraph is read again from its start, without the chapter title, though it is
    // not the first of the chapter.
    EXPECT_EQ(speech.heard(), u"\n"_s + reader->spans()->paragraphs.at(paragraph));
    EXPECT_TRUE(inSight(paragraph));

    // A pause in a chapter that has been left is forgotten.
    aloud.pauseTTS();
    await(reader->switchChapter(1));
    aloud.speak();
    EXPECT_EQ(speech.heard(), NovelSite::chapterName(1) + u"\n"_s + novels.paragraphs(1).at(0));
    EXPECT_TRUE(inSight(1));
    EXPECT_THAT(toasts.messages, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reader, ReadingAloud,
                         testing::Values(PageSwitch::none, PageSwitch::slide, PageSwitch::scroll));

TEST_F(Tools, BookmarksAddedInQuickSuccessionAreAllKeptButNoNameTwice) {
    open();
    reader->pageFlow()->setCurrentPage(2);
    const TextPosition shown = reader->flow().place();
    const Bookmarks& marks = *reader->bookmarks();
    // Neither of the first two is awaited, so the second and third begin while earlier ones may
    // still be under way. The third must nevertheless see the first "甲" and give false.
    detach(marks.addTextBookmark("甲"));
    detach(marks.addTextBookmark("乙"));
    EXPECT_FALSE(await(marks.addTextBookmark("甲")));
    EXPECT_THAT(toasts.messages, ElementsAre("同名的书签已经存在"));
    marks.deleteBookmark("甲");
    reader->close();
    runPending();
    // Opening the book anew makes the rows come from what was stored, not from the page that added
    // them.
    open();
    EXPECT_THAT(bookmarks(),
                ElementsAre(BookMarkItem{0, 2, NovelSite::chapterName(0), "乙", shown.paragraph, shown.offset}));
}

TEST_F(Tools, ABookmarkOpensItsPlaceOrTheNearest) {
    // Stands for the last page, whose number is known only once the chapter is laid out.
    constexpr int kLast = -1;
    const struct {
        BookMarkItem bookmark;
        int chapter, page;
    } cases[] = {{{2, 1}, 2, 2}, {{3, qint64(1) << 40}, 3, kLast}, {{99, 0}, 5, kLast}, {{-4, -4}, 0, 1}, {{}, 0, 1}};
    BookMarkDataItem record{*book->siteId, *book->url, *book->siteType};
    for (const auto& c : cases) record.items.append(c.bookmark);
    // Kept out of the table because it is meant for scroll mode, where the page field holds a
    // share of the chapter and 5000 is half. After the loop, row is 5 and points at it.
    record.items.append({4, 5000});
    await(BookMarkDataItemManage::update(record));
    open();
    int row = 0;
    for (const auto& c : cases) {
        reader->bookmarks()->open(row++);
        settle();
        EXPECT_EQ(place(), std::pair(c.chapter, c.page == kLast ? reader->pageFlow()->pageCount() : c.page));
    }

    layOutAfter([] { Profile::instance().setNovelPageSwitch(qint64(PageSwitch::scroll)); });
    reader->bookmarks()->open(row);
    settle();
    // Half the chapter is above the view's top, so more than half its way to the end is behind.
    EXPECT_EQ(place().first, 4);
    EXPECT_GT(reader->scrollFlow()->progress(), 50);
    await(reader->bookmarks()->addTextBookmark("半"));
    // Adding a bookmark at that spot gives the same 5000 back, so the share survives the way there
    // and back.
    EXPECT_EQ(bookmarks().back().page, 5000);
}

TEST_F(Tools, ABookmarkOpensAtItsTextWhateverTheLayoutAndMode) {
    book->durChapterIndex = 3;
    open();
    reader->pageFlow()->setCurrentPage(2);
    const TextPosition marked = reader->flow().place();
    await(reader->bookmarks()->addTextBookmark("这里"));
    EXPECT_EQ(bookmarks().back().page, 2);
    EXPECT_EQ(std::pair(bookmarks().back().paragraph, bookmarks().back().offset),
              std::pair(std::optional<qint64>(marked.paragraph), std::optional<qint64>(marked.offset)));
    const auto pageShown = [&] { return reader->pageFlow()->currentPage() - 1; };

    // Wider padding and line height move the text to another page, so the stored page number alone
    // would no longer find it.
    layOutAfter([] {
        Profile::instance().setNovelLeftPadding(80);
        Profile::instance().setNovelHeight(2);
    });
    // Leaving the chapter first makes the bookmark bring back chapter 3 as well as the place in
    // it.
    await(reader->switchChapter(1));
    reader->bookmarks()->open(0);
    settle();
    EXPECT_EQ(place().first, 3);
    ASSERT_NE(pageShown(), 2) << "The layout still has the text on the same page";
    EXPECT_EQ(reader->spans()->pageOf(marked), pageShown());

    // The line that holds the text stands at the top of the view.
    layOutAfter([] { Profile::instance().setNovelPageSwitch(qint64(PageSwitch::scroll)); });
    await(reader->switchChapter(1));
    reader->bookmarks()->open(0);
    settle();
    EXPECT_EQ(place().first, 3);
    EXPECT_EQ(reader->scrollFlow()->offset(), std::round(reader->spans()->columnYOf(marked)));
}

class Caching : public Tools {
protected:
    /// Opens a book of 12 chapters, of which the first two get cached by that, and holds the third back.
    void SetUp() override {
        Tools::SetUp();
        novels.chapterCount = 12;
        // A fresh completer here keeps the fetch of chapter 2 waiting until a test completes it.
        novels.held[2] = {};
        open();
        ASSERT_TRUE(waitUntil([&] { return ContentManage::isCacheContent(1, *book); }));
    }

    // Chapters 2 to 6 make up the first batch. Once 6 is cached, only the held chapter 2 keeps the
    // batch open, and chapter 7 must not be asked for before it is done.
    void startFirstBatch() const {
        reader->caching()->toggle();
        ASSERT_TRUE(waitUntil([&] { return ContentManage::isCacheContent(6, *book); }));
    }
};

TEST_F(Caching, FetchesWhatIsMissingInBatchesAndCountsWhatStillIs) {
    // Chapter 8 fails and chapter 9 comes back empty, so of the twelve only chapter 8 is counted
    // as missing.
    novels.failing = {8};
    novels.texts[9] = {};
    startFirstBatch();
    runPending();
    EXPECT_EQ(novels.fetchesOf(7), 0);
    novels.held[2].complete();
    // A chapter that has no text is cached as such, and not asked for again.
    EXPECT_TRUE(toasted("缓存未完成(1章)"));
    EXPECT_TRUE(ContentManage::isCacheContent(9, *book));

    novels.failing.clear();
    novels.texts.clear();
    reader->caching()->toggle();
    EXPECT_TRUE(toasted("缓存完成"));
    // The second run asks for chapter 8 alone, hence its two fetches. Chapter 9 stays at one
    // although it would have text by now.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(novels.fetchesOf(i), i == 8 ? 2 : 1) << i;
}

TEST_F(Caching, OutlivesItsPageAndIsStoppedFromTheNext) {
    startFirstBatch();
    reader->close();
    book = std::make_shared<SearchItem>(saved());
    open();
    // The new page has its own reader, yet finds the run that the closed page started.
    ASSERT_TRUE(reader->caching()->isCaching());
    reader->caching()->toggle();
    EXPECT_FALSE(reader->caching()->isCaching());
    novels.held[2].complete();
    // Stopping shows at once, but the toast comes only when the open batch is through. Chapters 2
    // to 6 are then cached and 7 to 11 are left, which makes five.
    EXPECT_TRUE(toasted("缓存未完成(5章)"));
    EXPECT_EQ(novels.fetchesOf(7), 0);
}

TEST_F(Caching, EndsWhenTheLibraryCloses) {
    startFirstBatch();
    await(navigator.closeAll());
    DataBaseUtils::close();
    // The held chapter arrives after the database is closed, and the run has to end there instead
    // of going on to the next batch.
    novels.held[2].complete();
    EXPECT_TRUE(waitUntil([&] { return !AutoCache::isAutoCacheExecuting(*book); }));
    EXPECT_EQ(novels.fetchesOf(7), 0);
}

TEST_F(Tools, TheExportHoldsCachedChaptersOfAnyAgeAndFetchesNothing) {
    // The slashes and outer spaces are changed for the file name only; the heading inside keeps
    // the name as it is. The "%1" in the description must come out literally, not be taken for a
    // placeholder.
    book->name = " ../山/中 ";
    book->description = "简%1介";
    book->chapters =
        ChapterList({{.name = "一", .url = "/chapter/0"}, {.name = "二", .url = "/chapter/1"}, {.name = "三"}});
    const auto cache = [&](int index, const QString& content) {
        // The writes are not awaited, so the export has to read behind those already queued.
        detach(CacheDataItemManage::update({*book->siteId, *book->url, 0, index, content}));
    };
    // Chapter 0 keeps the spaces inside its pre element and loses the tags. Chapter 1 has no
    // cached text and chapter 2 has text that cannot be parsed; both appear as a title with an
    // empty body.
    cache(0, R"(["甲","<pre>  乙  丙</pre>"])");
    cache(2, "[damaged");
    const QString path = await(exportBook(*book));
    EXPECT_EQ(path, CacheUtil("download").cacheDir() + ".._山_中.txt");
    // The time varies from run to run, so it is replaced before comparing; its fraction may have
    // three or six digits.
    const QRegularExpression time(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.(\d{3}){1,2}\n)");
    EXPECT_EQ(QString::fromUtf8(readFile(path)).replace(time, "T\n"),
              " ../山/中 \n\n作者：[林溪, 白石]\n来源：novels\n时间：T\n\n简介\n\n\n简%1介\n\n\n\n"
              "\n\n\n一\n\n\n甲\n  乙  丙\n\n\n二\n\n\n\n\n\n三\n\n\n");
    EXPECT_EQ(novels.fetchesOf(0) + novels.fetchesOf(1), 0);

    book->name = "  ";
    // A name of nothing but spaces gives no file name, and thirteen digits take its place.
    EXPECT_THAT(await(exportBook(*book)).toStdString(), testing::ContainsRegex("/[0-9]{13}\\.txt$"));
}

TEST_F(Tools, AnExportThatFindsNoRoomFailsWholeAndSaysWhy) {
    book->chapters = ChapterList({{.name = "一"}, {.name = "二"}});
    // Each ideograph takes 3 bytes in UTF-8, so a chapter is about 150,000 bytes. Under the limit
    // of 200,000 the first fits and the second breaks off.
    const QString chapter = u"[\"%1\"]"_s.arg(QString(50'000, u'字'));
    for (const qint64 index : {0, 1})
        await(CacheDataItemManage::update({*book->siteId, *book->url, 0, index, chapter}));
    // The limit is confined to the inner block, so it no longer holds when the result is checked.
    QString failure;
    {
        // The second chapter fits in part, and nothing is written after it.
        const FileSizeLimit limit(200'000);
        failure = thrownText([&] { await(exportBook(*book)); });
    }
    const QString path = CacheUtil("download").getFileName(*book->name + ".txt");
    EXPECT_EQ(failure, u"无法写入 %1: File too large"_s.arg(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Tools, AFailedExportIsTold) {
    open();
    // A directory at the path of the export makes it impossible to open a file there.
    QDir().mkpath(CacheUtil("download").getFileName(*book->name + ".txt"));
    reader->caching()->exportAutoCache();
    EXPECT_TRUE(toasted("导出失败!无法写入"));
}

TEST_F(Tools, EveryCharacterIsSelectedWhereItIsDrawn) {
    // Mixes scripts, a combining accent and a character outside the basic plane, so that
    // characters, code units and drawn glyphs do not match one to one. Three repeats make it long
    // enough to wrap.
    const QString mixed = QString("山中 office fire，e\u0301 𠮷野家，又是一年春草绿。").repeated(3);
    const auto spans = std::make_shared<const ChapterLayout>(
        buildSpans({.name = "题", .content = {mixed, "@img /a.png", "尾"}},
                   ReadSetting::fromProfile(Profile::instance()), {333, 640}, {}));
    SelectionGeometry geometry(spans);
    const std::vector<PlacedPage> pages{{{spans, 0}, {7, 30}}};
    const LineShaper shaper(*spans, 1);
    for (const PageLine& line : spans->pages[0].lines) {
        // The picture that cannot be loaded is a mark among the lines, and holds no characters.
        if (line.kind == PageLine::Kind::picture) continue;
        const std::vector<double> edges = shaper.shape(line).edges;
        for (const Caret& caret : shaper.carets(line)) {
            const TextPosition position{line.start.paragraph, caret.offset};
            // The page is placed at (7, 30), so 7 is added across and 30 down, with 5 more to land
            // inside the line. The point under a caret has to give back the caret's own offset.
            EXPECT_EQ(geometry.positionAt(pages, {caret.x + 7, line.top + 35}), position);
            const QStringView rest = QStringView(spans->paragraphs[position.paragraph]).sliced(caret.offset);
            // At the end of the line or paragraph no character follows on this line, so there is
            // nothing to compare.
            if (rest.isEmpty() || caret.offset == line.start.offset + line.length) continue;
            // A caret may not split a surrogate pair or part a letter from its accent.
            EXPECT_FALSE(rest.front().isLowSurrogate() || rest.front().isMark());
            if (rest.front().script() != QChar::Script_Han) continue;
            EXPECT_THAT(edges, testing::Contains(testing::DoubleNear(caret.x, 0.1)));
        }
    }
    // Paragraph 2 is the picture, which adds neither text nor an empty line to the copy.
    EXPECT_EQ(geometry.textOf({{0, 0}, {3, 1}}), "题\n" + mixed + "\n尾");
}

}  // namespace
}  // namespace qoru
