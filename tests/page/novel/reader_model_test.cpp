/*
 * Drives the reader through a navigator on a generated book and checks what it shows, stores and
 * reports. The reader and the tests share one SearchItem, `book`: a test sets its place before
 * opening, the reader writes the place back into it as pages turn, and reopening starts from what
 * it then holds. The stub site decides which chapters exist, fail or are held back, and the toasts
 * record what the user is told. Loading and layout are asynchronous, so a test has to wait, with
 * settle(), layOutAfter() or waitUntil(), before it reads a result. Two tests at the end exercise
 * tap zones and the event bus without a reader.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "api/content_manage.h"
#include "database/cache_data_item_manage.h"
#include "database/favorite_manage.h"
#include "database/novel_content_fulter_manage.h"
#include "page/novel/event_bus.h"
#include "page/novel/model/open_book.h"
#include "page/novel/model/tap_zones.h"
#include "reader_fixture.h"
#include "support/prose.h"
#include "support/sample_pictures.h"

namespace qoru {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ReaderModel : public ReaderTest {
protected:
    // Hides the base's open(). The default mode is none, so a test that depends on another mode
    // has to name it.
    void open(PageSwitch mode = PageSwitch::none) { ReaderTest::open(navigator, mode); }

    // Passes the same `book` to a new reader, so whatever the old one or the test left in it is
    // the place to open at. `reader` then points to the new page.
    void reopen(PageSwitch mode = PageSwitch::none) {
        reader->close();
        open(mode);
    }

    // Both accessors go through the current `reader`, so a reference taken from them must not be
    // kept across reopen().
    PageFlow& pages() const { return *reader->pageFlow(); }
    ScrollFlow& column() const { return *reader->scrollFlow(); }

    // Returns after any chapter the turn asked for has come or failed. Tests that want to see the
    // immediate effect call reader->turnPage() instead.
    void turn(bool forward) {
        reader->turnPage(forward);
        settle();
    }

    // Side -1 is the page before, 0 the current one and +1 the page after. A neighbour that is not
    // loaded yet is still a page, but one without spans.
    bool hasNeighbour(int side) const { return pages().buildPage(side)->content.spans != nullptr; }

    void loadMore() {
        column().refresher()->load();
        ASSERT_TRUE(waitUntil([this] { return !column().refresher()->isBusy(); }));
    }

    // A member of the derived class, so it is destroyed before the base's site, book and toast
    // spy.
    Navigator navigator{routes()};
};

TEST_F(ReaderModel, FetchesTheChapterListOnlyWhenTheStoredOneIsOld) {
    open();
    const qint64 hour = 3'600'000;
    // A list 11 hours old is used as stored and one of 12 hours is fetched again. A time one hour
    // in the future counts as old too, or a clock set back would keep the list for too long.
    for (const auto& [age, fetches] : {std::pair(11 * hour, 0), {12 * hour, 1}, {-hour, 1}}) {
        // Requests are counted per round, so those of the opening before must not be left in the
        // count.
        novels.site.forgetRequests();
        book->updateTime = nowMilliseconds() - age;
        reopen();
        EXPECT_EQ(novels.site.requestsTo("/book").size(), fetches) << age;
    }
}

TEST_F(ReaderModel, BringsAPositionBeyondTheListBackIntoIt) {
    // Index 99 becomes the last chapter, 5, and the negative position becomes page 1.
    book->durChapterIndex = 99;
    book->durContentIndex = -5;
    open();
    EXPECT_EQ(place(), std::pair(5, 1));
    EXPECT_EQ(book->durChapter, NovelSite::chapterName(5));

    // Also when the list cannot be fetched again.
    novels.chapterCount = -1;
    // Makes the stored list old, so that opening does try the fetch that fails. The stored list
    // then has to serve for bringing 99 back to 5.
    book->updateTime = 0;
    book->durChapterIndex = 99;
    reopen();
    EXPECT_EQ(place(), std::pair(5, 1));
    ASSERT_EQ(toasts.messages.size(), 1);
    EXPECT_TRUE(toasts.messages[0].startsWith("加载目录"));
}

TEST_F(ReaderModel, ClosesWhenTheRuleIsGone) {
    await(SiteRuleManage::clear());
    // Not open(), because settle() would go on reading a reader that closes itself.
    startOpening(navigator);
    ASSERT_TRUE(waitUntil([&] { return navigator.stack().empty(); }));
    EXPECT_THAT(toasts.messages, ElementsAre("规则不存在"));
}

TEST_F(ReaderModel, StoresEveryPageSoThatItOpensThereAgain) {
    // Makes the book a favourite, so that the favourite's copy of the place can be compared below.
    await(FavoriteManage::update(*book));
    open();
    const int count = pages().pageCount();
    ASSERT_GE(count, 3);
    for (int page = 2; page <= count; ++page) {
        turn(true);
        // The position is the share of the chapter up to and including the page, in
        // ten-thousandths. With 3 pages, page 2 is stored as 20000 / 3 = 6666 and page 3 as 10000.
        // Although the division rounds down, 6666 must open page 2 again, not page 1.
        EXPECT_EQ(book->durContentIndex, page * 10000 / count);
        reopen();
        EXPECT_EQ(place(), std::pair(0, page));
    }
    turn(false);
    // Going inactive makes the reader save, which is needed because the application may not come
    // back. saved() first waits for the pending writes.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(saved().durContentIndex, (count - 1) * 10000 / count);
    EXPECT_EQ(FavoriteManage::isFavorite(*book)->searchItem->durContentIndex, book->durContentIndex);
}

TEST_F(ReaderModel, SaysSoWhenItCannotSaveThePlace) {
    open();
    // Two separate ways to save must fail now, the reader's on going inactive and OpenBook's
    // direct one. Each has to raise its own toast, hence exactly two.
    DataBaseUtils::close();
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    OpenBook(book).updateSearchItem(1, kChapterStart);
    EXPECT_TRUE(waitUntil([&] { return toasts.messages.size() == 2; }));
    for (const QString& toast : toasts.messages) EXPECT_TRUE(toast.contains("数据库未打开")) << toast;
    restart();
}

TEST_F(ReaderModel, CrossesIntoPreloadedNeighboursAndStopsAtTheEnds) {
    novels.chapterCount = 2;
    book->updateFlag = true;
    open();
    turn(false);
    const int last = pages().pageCount();
    // setCurrentPage counts from 0, while currentPage() counts from 1. An index past the end, as
    // 99 is here, goes to the last page.
    pages().setCurrentPage(99);
    ASSERT_TRUE(waitUntil([&] { return hasNeighbour(+1); }));
    EXPECT_EQ(pages().buildPage(0)->chapterTitle, NovelSite::chapterName(0));
    // The neighbour is the first page of the next chapter, and its heading is not the chapter's
    // name.
    EXPECT_EQ(pages().buildPage(+1)->chapterTitle, "山中岁月");

    // Not turn(): the place is read without waiting, since a preloaded chapter has to show within
    // the call.
    reader->turnPage(true);
    EXPECT_EQ(place(), std::pair(1, 1));
    // Crossing also clears the update flag set before opening.
    EXPECT_EQ(std::tuple(saved().durChapterIndex, saved().durContentIndex, saved().updateFlag),
              std::tuple(1, 1, false));
    reader->turnPage(false);
    EXPECT_EQ(place(), std::pair(0, last));
    EXPECT_EQ(saved().durContentIndex, kLastPage);

    // Goes to the second and last chapter, then turns at its last page. The place must not move
    // there, and the refusal adds the second toast after the one from the turn back at the start.
    turn(true);
    pages().setCurrentPage(99);
    turn(true);
    EXPECT_EQ(place(), std::pair(1, pages().pageCount()));
    EXPECT_THAT(toasts.messages, ElementsAre("没有上一章了", "没有下一章了"));
}

TEST_F(ReaderModel, StaysWhereItIsWhenTheSiteFailsInMidBook) {
    novels.failing = {1};
    open();
    pages().setCurrentPage(99);
    const auto before = place();
    turn(true);
    EXPECT_EQ(place(), before);
    // 10000 is the last page of chapter 0, so the failed turn has not moved the stored place
    // either.
    EXPECT_EQ(std::pair(book->durChapterIndex.value(), book->durContentIndex.value()), std::pair(0LL, 10000LL));
    // Exactly one toast: an attempt to load the chapter in advance must not report its failure as
    // well.
    EXPECT_THAT(toasts.messages, ElementsAre("加载章节失败：1"));

    // The same turn now succeeds, so a failure must not be remembered against the chapter.
    novels.failing.clear();
    turn(true);
    EXPECT_EQ(place(), std::pair(1, 1));
}

TEST_F(ReaderModel, NamesTheKindOfAFailureAtOpening) {
    novels.failing = {0};
    // settle() has to end although no chapter comes, so a failed opening must not leave the reader
    // loading.
    open();
    ASSERT_EQ(toasts.messages.size(), 1);
    EXPECT_THAT(toasts.messages[0].toStdString(), testing::StartsWith("响应错误!服务器返回状态码 500"));
}

TEST_F(ReaderModel, NeverShowsAnotherChaptersTextHoweverFastItIsTurned) {
    // With a single page, both neighbours of chapter 2 belong to other chapters, and one key press
    // passes through it.
    novels.texts[2] = {u"2-只有一页"_s};
    open(PageSwitch::slide);
    // The fixed seed gives the same sequence of random numbers in every run.
    QRandomGenerator random(3);
    const auto pressUntil = [&](int chapter, Qt::Key mostly, Qt::Key sometimes) {
        return waitUntil([&] {
            // Presses 0 to 3 keys per poll without letting the reader settle. About four in five
            // go the main way, and the rest cut across turns still under way.
            for (int n = random.bounded(4); n > 0; --n) reader->pressKey(random.bounded(5) > 0 ? mostly : sometimes, 0);
            // Checked at every poll, not just at the end: the text shown and the stored chapter
            // must change together.
            EXPECT_EQ(place().first, book->durChapterIndex);
            for (const int side : {-1, +1}) {
                const auto page = pages().buildPage(side);
                // Passes over a side without a page, one not loaded yet and one in the same
                // chapter. What remains must be exactly one chapter away.
                if (!page || !page->content.spans || page->content.spans == reader->spans()) continue;
                EXPECT_EQ(page->content.spans->text.index, place().first + side);
            }
            return place().first == chapter;
        });
    };
    ASSERT_TRUE(pressUntil(5, Qt::Key_Right, Qt::Key_Left));
    ASSERT_TRUE(pressUntil(0, Qt::Key_Left, Qt::Key_Minus));
    settle();
    EXPECT_EQ(saved().durChapterIndex, place().first);
}

TEST_F(ReaderModel, AChapterThatArrivesLateChangesNothing) {
    // Replies for these two chapters wait until complete() is called on them.
    novels.held = {{1, {}}, {4, {}}};
    open();
    pages().setCurrentPage(99);
    ASSERT_TRUE(waitUntil([&] { return novels.fetchesOf(1) > 0; }));
    ASSERT_TRUE(await(reader->switchChapter(3)));
    // Chapter 1 was asked for as the one after chapter 0, and arrives when chapter 3 is shown. It
    // may go into the cache, but must not become the page after chapter 3. Chapter 4, the true
    // neighbour, is still held, so that side has to stay empty.
    novels.held[1].complete();
    ASSERT_TRUE(waitUntil([&] { return ContentManage::isCacheContent(1, *book) && hasNeighbour(-1); }));
    pages().setCurrentPage(99);
    EXPECT_FALSE(hasNeighbour(+1));

    // Nor does one that the user has not waited for.
    auto switching = reader->switchChapter(4);
    // Leaving before the chapter arrives makes the switch return false, and the saved place stays
    // at chapter 3.
    reader->onBack();
    novels.held[4].complete();
    EXPECT_FALSE(await(std::move(switching)));
    EXPECT_EQ(saved().durChapterIndex, 3);
    EXPECT_THAT(toasts.messages, IsEmpty());
}

TEST_F(ReaderModel, KeepsItsPlaceThroughResizingSettingsAndModes) {
    novels.texts[0] = prose(350'000, 350'000);
    open();
    pages().setCurrentPage(200);
    // Taken once and compared after every layout. If each layout started from the top of the page
    // it found, the place would drift a little each time.
    const TextPosition start = pages().place();
    // pageOf() counts from 0 and currentPage() from 1.
    const auto expectInSight = [&] { EXPECT_EQ(reader->spans()->pageOf(start) + 1, pages().currentPage()); };

    layOutAfter([&] { reader->setViewSize({1000, 700}); });
    expectInSight();
    layOutAfter([] { Profile::instance().setNovelFontSize(31); });
    expectInSight();
    layOutAfter([] { Profile::instance().setNovelPageSwitch(qint64(PageSwitch::scroll)); });
    EXPECT_EQ(reader->content(), NovelPageProvider::Scroll);
    EXPECT_NEAR(column().offset(), reader->spans()->columnYOf(start), 0.5);
    // Three changes in a row must end in one consistent place, however many layouts they cause.
    layOutAfter([&] {
        Profile::instance().setNovelPageSwitch(qint64(PageSwitch::cover));
        Profile::instance().setNovelFontSize(18);
        reader->setViewSize({360, 640});
    });
    // Index 200, set at the start, is page 201, so the reader is back on the page it began with.
    EXPECT_TRUE(waitUntil([&] { return pages().currentPage() == 201; }));
    reopen();
    EXPECT_EQ(pages().currentPage(), 201);
}

TEST_F(ReaderModel, ShowsTheFirstPagesOfANewLayoutAtOnceAndTurnsOnWhenTheRestComes) {
    // Long enough for the layout to be shown in two steps, the first pages and then the whole.
    novels.texts[0] = prose(20'000);
    open(PageSwitch::slide);
    pages().setCurrentPage(1);
    const qint64 stored = book->durContentIndex.value();
    PageRef lastLaidOut;
    // Declared after the variables the handler uses, so that the connection ends before they are
    // destroyed.
    QObject context;
    QObject::connect(reader, &NovelPageProvider::stateChanged, &context, [&] {
        // Waits for the first unfinished layout. Once lastLaidOut is set, later signals are
        // ignored.
        if (!reader->spans() || reader->spans()->isWhole || lastLaidOut.spans) return;
        EXPECT_EQ(pages().currentPage(), 2);
        while (pages().currentPage() < pages().pageCount()) reader->turnPage(true);
        lastLaidOut = pages().buildPage(0)->content;
        // Beyond the pages laid out so far, the turn waits, and the chapter does not end.
        reader->turnPage(true);
        EXPECT_EQ(pages().currentPage(), pages().pageCount());
        const auto beyond = pages().buildPage(+1);
        // The page to come is a placeholder with the chapter's name but no content or label.
        EXPECT_EQ(std::tuple(beyond->content, beyond->chapterTitle, beyond->pageLabel),
                  std::tuple(PageRef(), NovelSite::chapterName(0), QString()));
        // No total yet, as the number of pages is not known. For the same reason the stored
        // position must not change, since it is a share of that number.
        EXPECT_EQ(pages().buildPage(0)->pageLabel, QString::number(pages().currentPage()));
        EXPECT_EQ(book->durContentIndex, stored);
    });
    layOutAfter([] { Profile::instance().setNovelFontSize(Profile::instance().novelFontSize() + 1); });
    ASSERT_TRUE(lastLaidOut.spans);

    settle();
    // The index counts from 0: if the last page laid out had index 4, it was page 5, and the turn
    // that waited leads to page 6.
    const int page = lastLaidOut.index + 2;
    EXPECT_EQ(pages().currentPage(), page);
    EXPECT_EQ(pages().buildPage(0)->pageLabel, u"%1/%2"_s.arg(page).arg(pages().pageCount()));
    EXPECT_EQ(book->durContentIndex, page * 10000 / pages().pageCount());
    // The page before is the same page, and so is not painted again.
    const PageRef before = pages().buildPage(-1)->content;
    // The two layouts are different objects, yet the references are equal, so the comparison goes
    // by more than the pointer.
    EXPECT_NE(before.spans, lastLaidOut.spans);
    EXPECT_EQ(before, lastLaidOut);
}

TEST_F(ReaderModel, OpensOnAChaptersFirstPageBeforeTheRestIsLaidOut) {
    novels.texts[0] = prose(20'000);
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::slide));
    const struct {
        qint64 stored;
        bool early;
    } cases[] = {{0, true}, {kChapterStart, true}, {5000, false}};
    // A start of chapter is page 1 whatever the page count, so it can show early. Position 5000 is
    // a share of the whole, so its page is unknown until the layout is complete.
    for (const auto& c : cases) {
        book->durContentIndex = c.stored;
        // Not open(), because the handler must be connected before the first layout shows.
        startOpening(navigator);
        std::vector<std::pair<bool, int>> shown;  // Whether the layout was whole, and the page.
        QObject context;
        QObject::connect(reader, &NovelPageProvider::stateChanged, &context, [&] {
            // Adds an entry only when the layout changes between unfinished and whole, so the
            // front is what the user saw first.
            if (reader->spans() && (shown.empty() || shown.back().first != reader->spans()->isWhole)) {
                shown.emplace_back(reader->spans()->isWhole, pages().currentPage());
            }
        });
        settle();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), std::pair(!c.early, c.early ? 1 : pages().currentPage())) << c.stored;
        EXPECT_TRUE(shown.back().first);
        // Opening alone must not rewrite the position: a stored 0 stays 0.
        EXPECT_EQ(book->durContentIndex, c.stored);
        reader->close();
        ASSERT_TRUE(waitUntil([&] { return navigator.top<NovelPageProvider>() == nullptr; }));
    }
}

TEST_F(ReaderModel, TurnsThePageAskedForWhileTheFirstShowsBeforeTheRest) {
    novels.texts[0] = prose(20'000);
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::slide));
    book->durContentIndex = kChapterStart;
    startOpening(navigator);
    bool pressed = false;
    QObject context;
    QObject::connect(reader, &NovelPageProvider::stateChanged, &context, [&] {
        if (pressed || !reader->spans() || reader->spans()->isWhole) return;
        // Set before the key is pressed, so that a signal caused by the key cannot press it again.
        pressed = true;
        EXPECT_TRUE(reader->isLoading());
        // The key is accepted while the reader is loading, but the page turns only when the rest
        // has come.
        EXPECT_TRUE(reader->pressKey(Qt::Key_PageDown, 0));
        EXPECT_EQ(pages().currentPage(), 1);
    });
    settle();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(reader->spans()->isWhole);
    EXPECT_EQ(pages().currentPage(), 2);
}

TEST_F(ReaderModel, ReadsOnThroughAnEmptyChapterAndBrokenPictures) {
    novels.site.route("/a.png", [](const SiteRequest& request) {
        // The picture is served only with the referer given in the paragraph, so showing it proves
        // that its headers were sent.
        return request.header("referer") == "r" ? SiteReply::bytes(samplePicture({700, 200}), "image/png")
                                                : SiteReply{.status = 403};
    });
    novels.texts[0] = {};
    // A picture with headers, one the site does not have, one with broken headers, and plain text.
    // They take one line each, so the last four lines are these in order.
    novels.texts[1] = {R"(@img/a.png@headers{"Referer":"r"})", "<img src='/gone.png'>", "@img@headers{", "完"};
    open();
    EXPECT_EQ(reader->spans()->paragraphs, (QStringList{NovelSite::chapterName(0), ""}));
    turn(true);
    // The picture that is gone is a small mark beside the other.
    ASSERT_EQ(pages().pageCount(), 1);
    const auto& lines = reader->spans()->pages[0].lines;
    // The picture of height 200 is shown at half size.
    EXPECT_EQ(lines[lines.size() - 4].height, 100);
    EXPECT_EQ(lines[lines.size() - 3].height, 2 * lines.back().height);
    EXPECT_THAT(toasts.messages, IsEmpty());
}

TEST_F(ReaderModel, RefreshesTheChapterAndTheList) {
    open();
    pages().setCurrentPage(2);
    // The text keeps its leading "0-", from which place() reads the chapter.
    novels.texts[0] = novels.paragraphs(0).replaceInStrings("0-", "0-新");
    layOutAfter([&] { reader->reloadChapter(); });
    EXPECT_TRUE(reader->spans()->paragraphs[1].startsWith("0-新"));
    EXPECT_EQ(place(), std::pair(0, 3));

    // From 6 chapters to 9 gives +3. The failed fetch must leave the list at 9, which is why 7 is
    // then reported as -2 and not +1.
    for (const int count : {9, -1, 7}) {
        const qsizetype before = toasts.messages.size();
        novels.chapterCount = count;
        reader->reloadChapterList();
        ASSERT_TRUE(waitUntil([&] { return toasts.messages.size() > before; }));
        settle();
    }
    ASSERT_THAT(toasts.messages, ElementsAre("刷新成功（+3 ）", testing::_, "刷新成功（-2 ）"));
    EXPECT_TRUE(toasts.messages[1].startsWith("加载目录"));
    EXPECT_EQ(reader->chapters()->rowCount(), 7);
    EXPECT_EQ(place(), std::pair(0, 3));
}

TEST_F(ReaderModel, RefreshingALocalBookOnlyLaysItOutAgain) {
    book->siteId = SiteRuleManage::getLocalRule(SiteType::novel).siteId;
    book->chapters = ChapterList({{.name = u"序"_s}});
    // Puts the text where the reader looks for it, since a local book has no site to ask. A
    // refresh must therefore keep this entry and apply the new replacement to it.
    await(CacheDataItemManage::update(
        {.siteId = *book->siteId, .searchUrl = *book->url, .chapterIndex = 0, .content = R"(["甲乙"])"}));
    open();
    await(NovelContentFulterManage::update({.src = u"乙"_s, .to = u"丙"_s, .enable = true}));
    layOutAfter([&] { reader->reloadChapter(); });
    EXPECT_EQ(reader->spans()->paragraphs, (QStringList{"序", "甲丙"}));
    EXPECT_TRUE(ContentManage::isCacheContent(0, *book));
    EXPECT_THAT(novels.site.requests(), IsEmpty());
}

TEST_F(ReaderModel, CopiesALocalBooksFileForItsAddress) {
    book->siteId = SiteRuleManage::getLocalRule(SiteType::novel).siteId;
    book->url = u"/书/山中.txt"_s;
    // The chapter's address differs from the book's, so the clipboard shows which of them was
    // copied.
    book->chapters = ChapterList({{.name = u"序"_s, .url = u"local_BOOK_URL_0.txt"_s}});
    await(CacheDataItemManage::update(
        {.siteId = *book->siteId, .searchUrl = *book->url, .chapterIndex = 0, .content = R"(["甲"])"}));
    open();
    reader->copyChapterUrl();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"/书/山中.txt"_s);
    EXPECT_EQ(toasts.messages.back(), "已复制书籍文件的路径");
}

TEST_F(ReaderModel, ChangesItsSourceWhollyOrNotAtAll) {
    NovelSite other(u"other"_s);
    other.texts[2] = other.paragraphs(2).replaceInStrings("2-", "2-别处");
    await(SiteRuleManage::update(other.rule()));
    await(FavoriteManage::update(*book));
    book->durChapterIndex = 2;
    open();
    pages().setCurrentPage(2);
    ASSERT_TRUE(await(reader->bookmarks()->addTextBookmark("伏笔")));
    const auto pickOther = [&] {
        // Opens the stubbed source page and closes it with the other site's book, as if the user
        // had picked it.
        reader->changeSource();
        navigator.top()->closeWith(*other.book());
    };

    // The new source has no chapter list, so the change must fail before anything of the old one
    // is given up, its cached chapter included.
    other.chapterCount = -1;
    pickOther();
    ASSERT_TRUE(waitUntil([&] { return toasts.messages.join(u' ').contains("换源失败!"); }));
    EXPECT_EQ(book->siteId, "novels");
    EXPECT_TRUE(ContentManage::isCacheContent(2, *book));

    other.chapterCount = 4;
    // Now the text comes from the other site, while chapter, page and bookmark are carried over.
    layOutAfter(pickOther);
    settle();
    EXPECT_TRUE(reader->spans()->paragraphs[1].startsWith("2-别处"));
    EXPECT_EQ(place(), std::pair(2, 3));
    EXPECT_EQ(reader->chapters()->rowCount(), 4);
    EXPECT_TRUE(waitUntil([&] { return reader->bookmarks()->items()->size() == 1; }));
    await(navigator.closeAll());
    const auto favorites = FavoriteManage::collection().all();
    // The favourite is replaced: a second entry would leave the book listed under both sources.
    ASSERT_EQ(favorites.size(), 1);
    EXPECT_EQ(favorites[0].searchItem->siteId, "other");
}

TEST_F(ReaderModel, ScrollingKeepsTheLineAtTheTopOfTheViewAndPassesAnEmptyChapter) {
    novels.chapterCount = 4;
    novels.texts[2] = {};
    const auto openAtTheStart = [&] {
        if (reader) reader->close();
        book->durChapterIndex = 0;
        book->durContentIndex = 0;
        open(PageSwitch::scroll);
        // Three more chapters after the first bring all four into the column, so a further load
        // finds nothing.
        for (int more = 0; more < 3; ++more) loadMore();
    };
    openAtTheStart();
    EXPECT_EQ(column().refresher()->footer()->phase(), RefreshIndicator::Succeeded);
    loadMore();
    EXPECT_EQ(column().refresher()->footer()->phase(), RefreshIndicator::NoMore);

    // The chapter in force is that of the first page whose text reaches below the view's top: in the space
    // after a chapter, the next one, whose title is in sight.
    struct Near {
        PageRef page;
        double y, end;
    };
    const auto nearPages = [&] {
        const QAbstractItemModel& near = *column().nearPages();
        std::vector<Near> pages;
        for (int row = 0; row < near.rowCount(); ++row) {
            const QModelIndex index = near.index(row, 0);
            pages.push_back({index.data(near.roleNames().key("page")).value<PageRef>(),
                             index.data(near.roleNames().key("columnY")).toDouble(),
                             index.data(near.roleNames().key("columnEnd")).toDouble()});
        }
        return pages;
    };
    bool passedASpace = false;
    const auto chapterAtTop = [&] {
        std::pair<double, int> first{std::numeric_limits<double>::max(), -1};
        for (const auto& [page, y, end] : nearPages()) {
            // Of the pages ending below the view's top, takes the uppermost. With the top at 500,
            // a page ending at 480 is passed over and the next, starting at 520, counts.
            if (end > column().offset() && y < first.first) first = {y, page.spans->text.index};
        }
        passedASpace = passedASpace || (column().offset() > 0 && first.first > column().offset());
        return first.second;
    };
    std::map<int, double> tops;
    const double end = column().columnHeight() - reader->spans()->textArea.height();
    // Starts above the column, as when it is pulled down past its start. With a step of 97 the top
    // falls at varying points of the pages.
    for (double offset = -80; offset <= end; offset += 97) {
        column().setOffset(offset);
        ASSERT_EQ(book->durChapterIndex, std::max(0, chapterAtTop())) << offset;
        ASSERT_EQ(book->durChapter, NovelSite::chapterName(reader->durChapterIndex()));
        ASSERT_TRUE(book->durContentIndex >= 0 && book->durContentIndex < 10000);
        // The model must hold just the pages near the view, however long the column grows.
        ASSERT_LE(column().nearPages()->rowCount(), 6);
        for (const auto& [page, y, end] : nearPages()) {
            // Records where each chapter begins in the full column, for the offsets tried below.
            if (page.index == 0) tops.try_emplace(page.spans->text.index, y);
        }
    }
    ASSERT_EQ(tops.size(), 4);
    EXPECT_TRUE(passedASpace);
    column().setOffset(end);
    EXPECT_EQ(std::pair(reader->durChapterIndex(), column().progress()), std::pair(3, 100));

    // Reopened, the book shows the same line at the top: also the last of a chapter, with the next one's
    // start below it, and the end of the book, which does not fall back to the end of the scroll.
    const double viewHeight = reader->spans()->textArea.height();
    for (const double offset : {tops[1] - viewHeight / 2, tops[1] + 1003, tops[2] + 20, end}) {
        openAtTheStart();
        column().setOffset(offset);
        const auto [chapter, line] = std::pair(reader->durChapterIndex(), column().place());
        reopen(PageSwitch::scroll);
        ASSERT_TRUE(waitUntil([&] { return !column().refresher()->isBusy(); }));
        EXPECT_EQ(std::pair(reader->durChapterIndex(), column().place()), std::pair(chapter, line)) << offset;
        // The reopened column begins with the stored chapter, not with chapter 0, so its start is
        // subtracted: 1003 below the top of chapter 1 becomes 1003.
        EXPECT_NEAR(column().offset(), offset - tops[chapter], 1) << offset;
    }

    // In scroll mode a refresh goes to the start of the chapter before: from 3 to 2, then to 1.
    await(column().refresher()->callRefresh());
    EXPECT_EQ(std::pair(reader->durChapterIndex(), column().offset()), std::pair(2, 0.0));
    await(column().refresher()->callRefresh());
    EXPECT_EQ(std::pair(reader->durChapterIndex(), column().offset()), std::pair(1, 0.0));
    novels.failing = {2};
    // Without the cache, chapter 2 has to come from the failing site. The column must then keep
    // its height, with nothing half added.
    await(CacheDataItemManage::clear());
    const double height = column().columnHeight();
    loadMore();
    EXPECT_EQ(column().refresher()->footer()->phase(), RefreshIndicator::Failed);
    EXPECT_EQ(column().columnHeight(), height);
}

TEST_F(ReaderModel, ADragTurnsByItsWayOrItsSpeed) {
    using enum PageSwitch;
    const struct {
        PageSwitch mode;
        double share, velocity;
        int pagesTurned;
    } cases[] = {
        {slide, -0.44, 0, 0}, {slide, -0.46, 0, 1}, {slide, 0.34, 0, 0},   {slide, 0.36, 0, -1}, {cover, -0.46, 0, 1},
        {cover, 0.69, 0, 0},  {fade, 0.71, 0, -1},  {fade, -0.05, 101, 1}, {none, -0.9, -99, 0}, {none, 0.1, 101, -1},
    };
    open(slide);
    PageTurner& turner = *reader->pageTurner();
    const auto drag = [&](double share, double velocity) {
        // Page 2 has a neighbour on either side, so subtracting 2 below gives -1, 0 or 1.
        pages().setCurrentPage(1);
        turner.dragStart({180, 300});
        turner.dragUpdate({180 + 360 * share, 300});
        turner.dragEnd({velocity, 0});
        settle();
        // Whatever the drag did, the current slot must end in place and opaque, or the next drag
        // would start from a shifted page.
        EXPECT_TRUE(turner.slot(0).isShown() && turner.slot(0).shift() == 0 && turner.slot(0).opacity() == 1);
        EXPECT_EQ(turner.slot(0).content().index, pages().currentPage() - 1);
        return pages().currentPage() - 2;
    };
    reader->setShowMenu(true);
    // Far enough to turn, but with the menu open the drag just closes it.
    EXPECT_EQ(drag(-0.8, 0), 0);
    EXPECT_FALSE(reader->showMenu());
    // Shares are of a width of 360, so -0.46 is 165.6 to the left. In slide mode forward turns
    // start between 0.44 and 0.46, backward ones between 0.34 and 0.36. Mode none ignores the way,
    // so -0.9 at speed 99 does nothing, while 101 turns. The way gives the direction, not the sign
    // of the speed: -0.05 at +101 goes forward.
    for (const auto& c : cases) {
        Profile::instance().setNovelPageSwitch(qint64(c.mode));
        // Not layOutAfter(): neighbouring cases may share a mode, and then there is no new layout
        // to wait for.
        ASSERT_TRUE(
            waitUntil([&] { return reader->spans()->setting.pageSwitch == c.mode && reader->spans()->isWhole; }));
        EXPECT_EQ(drag(c.share, c.velocity), c.pagesTurned) << int(c.mode) << ' ' << c.share;
    }
}

TEST(TapZones, AreTheNinthsOfTheView) {
    AreaTap zones;
    zones.bottomRight.reset();
    // A view of 300 by 600 has zones of 100 by 200. A point on a border belongs to the zone after
    // it: x 199 is in the middle column, x 200 in the right one. The unset corner gives none.
    const std::pair<QPointF, OperationType> cases[] = {
        {{199, 0}, OperationType::last},   {{200, 0}, OperationType::next}, {{99, 300}, OperationType::last},
        {{100, 200}, OperationType::menu}, {{0, 400}, OperationType::next}, {{300, 600}, OperationType::none},
    };
    for (const auto& [position, operation] : cases) EXPECT_EQ(operationAt(zones, position, {300, 600}), operation);
}

TEST(EventBus, DeliversLaterAndOnlyToThoseWhoHadSubscribed) {
    const QObject page;
    const auto item = std::make_shared<SearchItem>();
    std::vector<std::shared_ptr<SearchItem>> early, late;
    eventBus().subscribe(&page, [&](const ChapterCachedEvent& event) { early.push_back(event.searchItem); });
    eventBus().publish({item});
    // Subscribed after publishing but before delivery, which is the case that must receive
    // nothing.
    eventBus().subscribe(&page, [&](const ChapterCachedEvent& event) { late.push_back(event.searchItem); });
    EXPECT_THAT(early, IsEmpty());
    QCoreApplication::processEvents();
    EXPECT_THAT(early, ElementsAre(item));
    EXPECT_THAT(late, IsEmpty());
}

}  // namespace
}  // namespace qoru
