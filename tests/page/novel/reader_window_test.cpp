/*
 * Drives the novel reader in a window of 360 by 640 with taps, keys, wheel and drags, then checks
 * the reader's state against the pixels and texts on show. A test first sets up the book, the
 * served chapters or the profile, because open() builds the reader from them in the chosen page
 * mode. Turns, steps and loading take time, so the tests settle or poll before they read a place,
 * an offset or a picture. Paged modes are judged by chapter and page, the scrolling mode by the
 * flow's offset and the contentY of the column on show, which must agree at rest.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "reader_fixture.h"
#include "support/page_window.h"
#include "support/sample_pictures.h"
#include "utils/files.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

// Window coordinates for the 360 by 640 size that SetUp() gives: a tap here brings up the bars,
// unless a test has the zones set otherwise.
constexpr QPoint kMiddle{180, 320};
// A tap at the right edge goes one page or step forward.
constexpr QPoint kNextZone{320, 320};
// A tap at the left edge goes one page or step back.
constexpr QPoint kLastZone{30, 320};

class ReaderWindow : public ReaderTest {
protected:
    // The base comes first, and the padding is set before a reader exists, so the first layout
    // already uses it.
    void SetUp() override {
        ReaderTest::SetUp();
        Profile::instance().setNovelLeftPadding(18);
        window.emplace(routes());
        window->resize(360, 640);
    }

    // The window must go before the base takes down what the pages in it use. Left to the member's
    // own destructor, it would go only after this method had run.
    void TearDown() override {
        window.reset();
        ReaderTest::TearDown();
    }

    // Hides the base's open() and passes on this window's navigator, so that the reader appears in
    // the window the test drives. Settling lets the first page come to rest before input is sent.
    void open(PageSwitch mode) {
        ReaderTest::open(window->navigator, mode);
        window->settle();
    }

    // The page label as the footer writes it, such as 2/12 for the second of twelve pages. The
    // count is read at the call, so a label made before a new layout may no longer match.
    QString label(int page) const { return u"%1/%2"_s.arg(page).arg(reader->pageFlow()->pageCount()); }

    /// Without the footer, whose clock moves on.
    QImage textShown(const QString& name = {}) const { return window->screenshot(name).copy(0, 0, 360, 600); }

    // Optional, so that SetUp() can build it after the base is ready and TearDown() can destroy it
    // early.
    std::optional<PageWindow> window;
};

class PageModes : public ReaderWindow, public testing::WithParamInterface<PageSwitch> {};

// One walk through chapter 0 that must give the same places in each paged mode, whatever the turn
// looks like.
TEST_P(PageModes, TurnByTapsKeysWheelAndDrags) {
    // The mode's number goes into the name, so that the modes do not overwrite each other's
    // screenshots.
    const QString name = u"reader-mode%1"_s.arg(qint64(GetParam()));
    open(GetParam());
    const QImage first = textShown(name);
    // Checks the state and the footer together. The chapter index counts from 0 and the page from
    // 1, so the opening place is (0, 1).
    const auto expectPage = [&](int page) {
        settle();
        EXPECT_EQ(place(), std::pair(0, page));
        EXPECT_TRUE(window->sees(label(page)));
    };
    // The walk goes 1, 2 by key, 3 by tap, 2 by wheel and 1 by tap, so each way of turning has a
    // known page to start from.
    window->press(Qt::Key_Right);
    expectPage(2);
    const QImage second = textShown();
    EXPECT_NE(second, first);
    window->clickAt(kNextZone);
    expectPage(3);
    window->wheel(-1);
    expectPage(2);
    window->clickAt(kLastZone);
    expectPage(1);
    // Turning away and back must leave no trace of the turn in the picture.
    EXPECT_EQ(textShown(), first);
    window->press(Qt::Key_PageDown);
    expectPage(2);
    window->press(Qt::Key_End);
    // The page count is compared with the place after End, so the test does not depend on how many
    // pages the text fills.
    const int last = reader->pageFlow()->pageCount();
    expectPage(last);
    window->press(Qt::Key_PageUp);
    expectPage(last - 1);
    window->press(Qt::Key_Home);
    expectPage(1);
    // The rest needs a picture from the middle of a turn that differs from both pages, which this
    // mode is not asked for.
    if (GetParam() == PageSwitch::none) return;

    // The pointer goes from (345, 590) to (130, 480), and the callback takes its picture with the
    // turn still under way. It must equal neither page, which shows that the turn follows the
    // pointer.
    window->dragFrom({345, 590}, {-215, -110}, [&] {
        const QImage turning = textShown(name + u"-turning"_s);
        EXPECT_TRUE(turning != first && turning != second);
    });
    expectPage(2);
    EXPECT_EQ(textShown(), second);
    // A drag to the right, from x 10 to x 280, turns back to the page before.
    window->dragFrom({10, 320}, {270, 0}, [&] { window->screenshot(name + u"-turning-back"_s); });
    expectPage(1);
}

// The scrolling mode is left out, as its place is an offset in a column and not a page. It has its
// own tests below.
INSTANTIATE_TEST_SUITE_P(Reader, PageModes,
                         testing::Values(PageSwitch::slide, PageSwitch::cover, PageSwitch::curl, PageSwitch::none,
                                         PageSwitch::fade));

TEST_F(ReaderWindow, TheCurlUncoversTheNextPageAtTheWindowsPresentSize) {
    open(PageSwitch::curl);
    // The size changes after the reader has opened, so a curl that kept pictures or measures of
    // the 360 by 640 window would show up in the comparisons below.
    layOutAfter([&] { window->resize(900, 600); });
    const QImage first = window->screenshot();
    QImage curled;
    // Pulls the top right corner from (880, 20) to (480, 280) and keeps the picture seen on the
    // way.
    window->dragFrom({880, 20}, {-400, 260}, [&] { curled = window->screenshot(u"reader-curl-top"_s); });
    settle();
    const QImage second = window->screenshot();
    // The left third, which the curl does not reach. Its height stops 40 short of the window's 600
    // to leave out the footer with its clock.
    const QRect flat(0, 0, 300, 560);
    // The top right corner, from x 780 to the edge at 900, which the lifted sheet has left.
    const QRect uncovered(780, 0, 120, 120);
    // If both pages looked alike in this corner, finding the next page there would prove nothing.
    ASSERT_NE(first.copy(uncovered), second.copy(uncovered));
    EXPECT_EQ(curled.copy(flat), first.copy(flat));
    EXPECT_EQ(curled.copy(uncovered), second.copy(uncovered));
    // This point lies near the pointer's end at (480, 280), where the turned sheet shows the plain
    // background colour and no text.
    EXPECT_EQ(curled.pixelColor(560, 260).rgba(), Profile::instance().novelBackgroundColor());
}

TEST_F(ReaderWindow, ScrollsByWheelKeysAndDragsIntoTheNextChapter) {
    Profile::instance().setNavelFooterDivider(1);
    book->durChapterIndex = 1;
    // Set before open(), so that the reader starts well inside the chapter and has room to step
    // back twice.
    book->durContentIndex = 5000;
    open(PageSwitch::scroll);
    const ScrollFlow& flow = *reader->scrollFlow();
    // Reads the offset the column really shows, to be held against the one the flow keeps. During
    // a step it passes through the values in between.
    const auto shownOffset = [&] { return window->find("scrollColumn").property("contentY").toDouble(); };
    // Half the chapter lies above the view's top, so more than half its way to the end is behind.
    EXPECT_GT(flow.progress(), 50);
    EXPECT_TRUE(window->sees(u"%1%"_s.arg(flow.progress())));
    const double start = shownOffset();
    EXPECT_EQ(start, flow.offset());
    window->screenshot(u"reader-scroll"_s);

    window->clickAt(kLastZone);
    settle();
    // One step is 540, so the column now stands exactly that much higher.
    EXPECT_EQ(shownOffset(), start - 540);
    // The next step is still under way when a drag takes the column, and gives way to it.
    window->clickAt(kLastZone);
    // Waits only until the second step has begun, not until it has ended, so the drag really does
    // catch it moving.
    ASSERT_TRUE(waitUntil([&] { return shownOffset() < start - 540; }));
    // An upward drag of 200 moves on through the text. Had the step run its full way to start -
    // 1080 first, the drag would bring the offset to about start - 880, less what it takes to
    // begin a drag.
    window->dragFrom(kMiddle, {0, -200});
    // Read before settling. If the interrupted step went on afterwards, the offset would differ
    // from this one.
    const double dragged = flow.offset();
    settle();
    EXPECT_EQ(flow.offset(), dragged);
    EXPECT_GT(dragged, start - 1080 + 140);  // Beyond the step's end by most of the drag.
    // The key is pressed again at each poll, since how many steps the rest of the chapter takes
    // depends on its layout.
    ASSERT_TRUE(waitUntil([&] {
        window->press(Qt::Key_Down);
        return book->durChapterIndex == 2;
    }));
    EXPECT_TRUE(window->sees(NovelSite::chapterName(2)));
    ASSERT_TRUE(waitUntil([&] {
        window->wheel(1);
        return book->durChapterIndex == 3;
    }));
    settle();
    window->screenshot(u"reader-scroll-between"_s);
    // The chapter in force is the one at the top, and these keys go to its ends.
    window->press(Qt::Key_Home);
    // Progress is counted within the chapter, so it is 0 at the chapter's start even with the text
    // of chapter 2 above it in the column.
    EXPECT_TRUE(waitUntil([&] { return flow.progress() == 0; }));
    EXPECT_EQ(book->durChapterIndex, 3);
    window->press(Qt::Key_End);
    EXPECT_TRUE(waitUntil([&] { return flow.progress() == 100; }));
    EXPECT_EQ(book->durChapterIndex, 3);
    window->press(Qt::Key_PageUp);
    EXPECT_TRUE(waitUntil([&] { return flow.progress() < 100; }));
    settle();

    window->clickAt(kMiddle);
    // A jump by the bars starts the column afresh: the place is chapter 4 at offset 0, not an
    // offset below the chapters scrolled through so far.
    window->click("下一章");
    settle();
    EXPECT_EQ(std::pair(place().first, shownOffset()), std::pair(4, 0.0));
    // In this mode the slider answers with a message instead of moving the text.
    window->click("chapterSlider");
    EXPECT_TRUE(window->sees("暂不支持调节进度"));
    // With the column at its top, pulling down by 300 asks for the chapter before, here 3 after 4.
    window->dragFrom({180, 150}, {0, 300}, [&] { window->screenshot(u"reader-scroll-pulled"_s); });
    EXPECT_TRUE(waitUntil([&] { return place().first == 3; }));
}

// Scrolling back is the harder way, as a chapter that joins above shifts the offset of everything
// below it.
TEST_F(ReaderWindow, TheWheelAndKeysGoOnIntoThePreviousChapter) {
    book->durChapterIndex = 3;
    book->durContentIndex = 0;
    open(PageSwitch::scroll);
    const ScrollFlow& flow = *reader->scrollFlow();
    const QQuickItem& column = window->find("scrollColumn");
    const auto shownOffset = [&] { return column.property("contentY").toDouble(); };
    const QImage atTop = textShown(u"reader-scroll-top"_s);

    // The chapter before comes in above, and what is in sight does not move.
    window->wheel(-1);
    // The offset starts at 0 and jumps by the height of the chapter put above, which is how the
    // test knows that it has arrived.
    ASSERT_TRUE(waitUntil([&] { return shownOffset() > 1000; }));
    settle();
    EXPECT_EQ(shownOffset(), flow.offset());
    // The top of the view still stands in chapter 3, so a chapter that has merely been loaded does
    // not become the current one.
    EXPECT_EQ(book->durChapterIndex, 3);
    // The offset has grown by more than 1000, yet the picture must be the same to the pixel.
    EXPECT_EQ(textShown(), atTop);
    ASSERT_TRUE(waitUntil([&] {
        window->wheel(-1);
        return book->durChapterIndex == 2;
    }));
    settle();
    textShown(u"reader-scroll-into-previous"_s);

    // Each key must cross one chapter border by itself: Up goes from 2 to 1, then Page Up from 1
    // to 0.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp}) {
        const qint64 before = book->durChapterIndex.value_or(0);
        ASSERT_TRUE(waitUntil([&] {
            window->press(key);
            return book->durChapterIndex == before - 1;
        })) << key;
    }
    settle();
    EXPECT_TRUE(window->sees(NovelSite::chapterName(0)));
    // There is none before the first.
    window->press(Qt::Key_Home);
    window->press(Qt::Key_Up);
    settle();
    // At the start of the book both keys leave the place as it is, and the check below makes sure
    // that no message complains about it.
    EXPECT_EQ(std::pair(book->durChapterIndex, flow.offset()), std::pair(std::optional<qint64>(0), 0.0));
    EXPECT_TRUE(toasts.messages.isEmpty()) << toasts.messages.join(u'\n');
}

TEST_F(ReaderWindow, TheSpaceAfterAChapterBelongsToTheNext) {
    book->durChapterIndex = 1;
    book->durContentIndex = 0;
    open(PageSwitch::scroll);
    window->press(Qt::Key_End);
    settle();
    // The column holds the chapters joined so far, while spans() is the current chapter alone. A
    // difference of over 1000 therefore means that chapter 2 has joined below.
    ASSERT_TRUE(waitUntil([&] {
        window->press(Qt::Key_Down);
        return reader->scrollFlow()->columnHeight() > reader->spans()->columnHeight() + 1000;
    }));
    settle();
    // The view's top in the space after the text of chapter 1, whose end is just above it.
    QQuickItem& column = window->find("scrollColumn");
    // Must be read while chapter 1 is still the current one, since spans() follows the current
    // chapter.
    const double textEnd = std::ceil(reader->spans()->columnHeight());
    // Sets the position directly, because steps of a fixed length could jump over the narrow
    // space.
    column.setProperty("contentY", textEnd + 80);
    settle();
    EXPECT_EQ(book->durChapterIndex, 2);
    // The header names the chapter too: it is the next one's title that stands in sight.
    EXPECT_TRUE(window->seesNo(NovelSite::chapterName(1)));
    window->screenshot(u"reader-scroll-space"_s);
    // The stored record has to agree too, or the book would open again in the chapter before.
    EXPECT_EQ(saved().durChapterIndex, 2);
    window->clickAt(kMiddle);
    window->click("目录");
    settle();
    window->screenshot(u"reader-scroll-space-drawer"_s);
}

TEST_F(ReaderWindow, TheFooterThatLoadsMoreStandsUnderAShortChapter) {
    // Two short paragraphs, far less than a window's height, so the column ends high up in the
    // view.
    novels.texts[1] = {u"短短的一章。"_s, u"完。\n"_s};
    book->durChapterIndex = 1;
    open(PageSwitch::scroll);
    const Spans spans = reader->spans();
    const PageLine& last = spans->pages.back().lines.back();
    // Adds up the nested positions: the text area in the window, the last page in the area, the
    // last line in the page, then that line's height.
    const double textEnd = spans->textArea.top() + spans->pages.back().top + last.top + last.height;
    const int footer = window->find("上拉加载").mapToScene({0, 0}).toPoint().y();
    EXPECT_GT(footer, textEnd);
    // The upper bound is one paragraph gap and one line below the text, so a footer at the bottom
    // of the window would fail.
    EXPECT_LT(footer, textEnd + spans->setting.paragraphPadding + spans->setting.oneLineHeight());
    window->screenshots(u"reader-scroll-short"_s);
}

TEST_F(ReaderWindow, APullDuringAStepRefreshesFromTheTopOfTheColumn) {
    book->durChapterIndex = 3;
    book->durContentIndex = 0;
    // Holds back the reply for chapter 2 until complete() is called, so that the refreshing state
    // lasts long enough to be looked at.
    novels.held[2] = {};
    open(PageSwitch::scroll);
    const QQuickItem& column = window->find("scrollColumn");
    const auto shownOffset = [&] { return column.property("contentY").toDouble(); };

    // A tap's step is under way when the pull begins. Were it to go on, it would move the column under
    // the pull, and so change the pull's overshoot while that is being shown.
    window->clickAt(kNextZone);
    // The step must have moved the column off 0 before the pull starts, or there would be nothing
    // to interrupt.
    ASSERT_TRUE(waitUntil([&] { return shownOffset() > 0; }));
    window->dragFrom({180, 150}, {0, 300});
    settle();
    EXPECT_TRUE(window->sees("刷新中..."));
    // The pull has brought the column back to its top, and the interrupted step has not moved it
    // away again.
    EXPECT_EQ(shownOffset(), 0);
    novels.held[2].complete();
    EXPECT_TRUE(waitUntil([&] { return place().first == 2; }));
}

TEST_F(ReaderWindow, TheBarsMoveThroughTheBook) {
    open(PageSwitch::cover);
    // Space brings up the bars, like a tap in the middle.
    window->press(Qt::Key_Space);
    window->click("下一章");
    settle();
    EXPECT_EQ(place(), std::pair(1, 1));
    // While the bars are up, the arrow key must not turn the page behind them.
    window->press(Qt::Key_Right);
    EXPECT_EQ(place(), std::pair(1, 1));
    // The slider moves through the pages of the chapter, and 150 to the right takes it to the
    // last.
    window->drag("chapterSlider", {150, 0});
    EXPECT_EQ(place(), std::pair(1, reader->pageFlow()->pageCount()));
    window->press(Qt::Key_Plus);
    settle();
    // The slider counts from 0, so its value 0 is page 1. The Plus key has moved on from chapter 1
    // to the start of chapter 2, as the copied address confirms.
    EXPECT_EQ(window->find("chapterSlider").property("value"), 0);
    window->screenshots(u"reader-bars"_s);

    window->click("更多");
    window->screenshot(u"reader-overflow"_s);
    window->click("复制原地址");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), novels.site.url(u"/chapter/2"_s));
    // The first Escape takes away the bars, and the second leaves the reader.
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->seesNo("下一章"));
    window->press(Qt::Key_Escape);
    EXPECT_EQ(window->navigator.currentRoute(), "");
    EXPECT_EQ(saved().durChapterIndex, 2);
}

TEST_F(ReaderWindow, TheDrawerOpensAtTheCurrentChapter) {
    // So many chapters that the list cannot show the current one without being moved to it.
    novels.chapterCount = 5000;
    book->durChapterIndex = 3000;
    open(PageSwitch::slide);
    // The assertion inside returns from the lambda alone, so the test goes on after a failure
    // here.
    const auto openDrawer = [&] {
        window->press(Qt::Key_Return);
        window->click("目录");
        ASSERT_TRUE(window->sees("林溪 · 白石"));
    };
    openDrawer();
    EXPECT_TRUE(window->sees(NovelSite::chapterName(3005)));
    // Chapters shortly before the current one are not among the window's texts, so the list starts
    // close to chapter 3000.
    EXPECT_FALSE(window->texts().contains(NovelSite::chapterName(2998)));
    window->screenshot(u"reader-drawer"_s);
    window->click(NovelSite::chapterName(3004));
    EXPECT_TRUE(window->seesNo("刷新章节"));
    settle();
    EXPECT_EQ(place(), std::pair(3004, 1));

    openDrawer();
    // The first long drag goes from the chapters to the bookmarks. One of 40 is too short to do
    // anything, and the next long one closes the drawer.
    window->dragFrom({250, 300}, {-150, 0});
    EXPECT_TRUE(window->sees("添加书签"));
    window->dragFrom({250, 300}, {-40, 0});
    EXPECT_TRUE(reader->showDrawer());
    window->dragFrom({250, 300}, {-150, 0});
    EXPECT_TRUE(window->seesNo("添加书签"));
    openDrawer();
    window->click("刷新章节");
    // The number counts the chapters gained. The site still serves 5000, so it is 0.
    EXPECT_TRUE(window->sees("刷新成功（+0 ）"));
    const QRectF toast = window->toastBox();
    EXPECT_FALSE(toast.intersects(window->boundsOf("山中岁月").united(window->boundsOf("林溪 · 白石"))))
        << "the drawer's title stays in sight";
    // A tap beside the drawer, near the window's right edge, closes it.
    window->clickAt({340, 320});
    EXPECT_TRUE(window->seesNo("刷新章节"));
    settle();
    // The key must reach the page again once the drawer has gone.
    window->press(Qt::Key_Right);
    EXPECT_EQ(place(), std::pair(3004, 2));
}

TEST_F(ReaderWindow, SaysWhyThereIsNoText) {
    novels.chapterCount = 0;
    open(PageSwitch::slide);
    EXPECT_TRUE(window->sees("章节为空"));
    window->screenshot(u"reader-empty"_s);

    novels.chapterCount = 3;
    // Chapter 0 is both held and failing: while held it shows the loading state, and once
    // completed it shows the failure.
    novels.failing = {0};
    novels.held[0] = {};
    window->click("重试");
    EXPECT_TRUE(window->sees("加载中..."));
    window->screenshot(u"reader-loading"_s);
    novels.held[0].complete();
    EXPECT_TRUE(window->sees("加载失败"));
    window->screenshot(u"reader-failed"_s);

    novels.failing.clear();
    window->click("重试");
    // Only the start of the label is checked, as the number of pages does not matter here.
    EXPECT_TRUE(window->seesPart("1/"));
    Profile::instance().setNovelPageSwitch(6);
    EXPECT_TRUE(window->seesPart("换页方式暂不支持"));
    // The menu must still open over the message, or the user could not get to a mode that works.
    window->clickAt(kMiddle);
    EXPECT_TRUE(window->sees("目录"));
}

TEST_F(ReaderWindow, SetsPreformattedLinesAsWrittenAndOnlyProseIndented) {
    // Three preformatted lines, the second indented by four spaces, and one line of prose.
    novels.texts[0] = QStringList{"<pre>int f() {</pre>", "<pre>    return  0;</pre>", "<pre>}</pre>", "正文。"};
    open(PageSwitch::cover);
    const ChapterLayout& layout = *reader->spans();
    const std::vector<PageLine>& lines = layout.pages.at(0).lines;
    ASSERT_EQ(lines.size(), 5);
    const QImage shown = textShown(u"reader-preformatted"_s);
    const QColor paper = QColor::fromRgba(Profile::instance().novelBackgroundColor());
    // Where the first ink of a line stands, from the text area's left edge.
    const auto inkOf = [&](const PageLine& line) {
        const QRectF rows(0, layout.textArea.top() + line.top, shown.width(), line.height);
        // Goes column by column from the left, so the first pixel that differs from the paper
        // gives the leftmost ink. A line without ink gives -1, which fails the lower bound below.
        for (int x = 0; x < shown.width(); ++x) {
            for (int y = int(rows.top()); y < int(rows.bottom()); ++y) {
                if (shown.pixelColor(x, y) != paper) return x - layout.textArea.left();
            }
        }
        return -1.0;
    };
    const double em = layout.setting.fontSize;
    EXPECT_EQ(layout.textOf(lines[1]), u"int f() {"_s);
    EXPECT_THAT(inkOf(lines[1]), testing::AllOf(testing::Ge(0), testing::Lt(em / 4)));
    // The leading spaces must survive as a visible shift, between half an em and two ems.
    EXPECT_GT(inkOf(lines[2]), inkOf(lines[1]) + em / 2);
    EXPECT_LT(inkOf(lines[2]), inkOf(lines[1]) + 2 * em);
    EXPECT_GE(inkOf(lines[4]), layout.setting.indentation * em);
}

TEST_F(ReaderWindow, ShowsPicturesAndTakesNewColoursAtOnce) {
    // The picture and the background file are in place before the reader opens, as its first page
    // already asks for the picture.
    novels.site.route("/a.png", SiteReply::bytes(samplePicture({648, 200}, Qt::blue), "image/png"));
    novels.texts[0] = QStringList{"<img src='/a.png'>"} + novels.paragraphs(0);
    writeFile(novelBackgroundDir() + "paper.png", samplePicture({20, 20}, QColor(0x20, 0x28, 0x30)));
    open(PageSwitch::fade);
    // Polls fresh screenshots, since pictures and new colours appear some time after they are
    // asked for.
    const auto shows = [&](QPoint point, QColor color) {
        return waitUntil([&] { return window->screenshot().pixelColor(point) == color; });
    };
    EXPECT_TRUE(shows({180, 120}, Qt::blue));
    Profile::instance().setNovelColor(0xFF101010, 0xFFB8B8B8, u"paper.png"_s, 1);
    // The paper is square, so when fitted to the width of 360 and centred it covers y from 140 to
    // 500. That leaves the plain colour at y 100.
    EXPECT_TRUE(shows({2, 320}, QColor(0x20, 0x28, 0x30)));
    EXPECT_TRUE(shows({2, 100}, QColor(0x10, 0x10, 0x10)));
    reader->setShowDrawer(true);
    window->screenshots(u"reader-night"_s);
}

}  // namespace
}  // namespace qoru
