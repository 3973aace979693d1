/*
 * Drives the reading tools through a real window, with keys, clicks and drags on the labels that a
 * reader sees. The fixture sizes the window, opens the book in the window's navigator and turns
 * text positions into points, so that tests can drag across known characters. Results are checked
 * both on the screen and in the reader, the profile, the clipboard and the scripted speech.
 * Layouts have to settle before a point is computed, as each point holds only for the view of that
 * moment.
 */
#include <QTest>

#include "platform/desktop.h"
#include "support/page_window.h"
#include "tools_fixture.h"

namespace qoru {
namespace {

// The centre of the 360 by 640 window made in SetUp. A click here brings up the menu, or the bar
// while reading aloud.
constexpr QPoint kMiddle{180, 320};

class ToolsWindow : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        Profile::instance().setNovelLeftPadding(18);
        window.emplace(routes());
        window->resize(360, 640);
    }

    void TearDown() override {
        // The pages go first, while their window still exists, and the window goes before the base
        // fixture is torn down.
        await(window->navigator.closeAll());
        window.reset();
        ToolsTest::TearDown();
    }

    void open(PageSwitch mode) {
        ReaderTest::open(window->navigator, mode);
        window->settle();
    }

    // With an empty path it only brings up the menu and leaves it open.
    void fromMenu(const QStringList& path) {
        settle();
        window->press(Qt::Key_Space);
        for (const QString& entry : path) window->click(entry);
    }

    /// Between two ideographs, by the size of the type rather than by what the selection makes of it.
    QPoint pointOf(TextPosition position) const {
        const Spans spans = reader->spans();
        const bool scrolls = reader->content() == NovelPageProvider::Scroll;
        const double top = scrolls ? reader->scrollFlow()->offset() : spans->pages[spans->pageOf(position)].top;
        // Takes each character to be one font size wide and adds the indentation, so it holds only
        // for ideographs on the first line of a paragraph. With an indentation of 2, offset 4 lies
        // 6 font sizes from the left edge.
        const double x = (spans->setting.indentation + position.offset) * spans->setting.fontSize;
        // The 12 moves the point from the line's top edge into the line.
        return (spans->textArea.topLeft() + QPointF(x, spans->columnYOf(position) - top + 12)).toPoint();
    }

    // The drag may also run backwards, from a later position to an earlier one.
    void select(TextPosition from, TextPosition to) { window->dragFrom(pointOf(from), pointOf(to) - pointOf(from)); }

    std::optional<PageWindow> window;
};

TEST_F(ToolsWindow, TheReadAloudBarSetsRateAndVoice) {
    open(PageSwitch::slide);
    fromMenu({"朗读"});
    speech.hearOut();
    // Kept because the pause falls in this paragraph, and the later check tells resuming from
    // starting over by it.
    const QString second = speech.heard();
    EXPECT_TRUE(window->seesNo("目录"));
    window->clickAt(kMiddle);
    window->drag("rateSlider", {160, 0});
    // The new rate has to reach both the running service and the stored settings.
    EXPECT_EQ(std::pair(speech.rate, Profile::instance().novelTTSRate()), std::pair(1.0, 1.0));
    window->click("暂停");
    EXPECT_FALSE(speech.isSpeaking());
    window->screenshots("tools-aloud");

    // The paragraph that the pause left is read again in the new voice.
    window->click("发音");
    // The Hong Kong voice is listed above the mainland one although the service names it later,
    // and the English one is left out.
    EXPECT_LT(window->centreOf("阿明(zh-HK)").y(), window->centreOf("小云(zh-CN)").y());
    EXPECT_FALSE(window->texts().contains("Ann(en-GB)"));
    window->click("小云(zh-CN)");
    EXPECT_EQ(speech.heard(), second);
    EXPECT_EQ(speech.voice.name, "小云");
    EXPECT_EQ(Profile::instance().novelVoices(), R"({"locale":"zh-CN","name":"小云"})");
    window->screenshots("tools-voices");
    window->press(Qt::Key_Escape);

    fromMenu({"退出朗读模式"});
    EXPECT_FALSE(speech.isSpeaking());
    fromMenu({});
    EXPECT_TRUE(window->sees("目录"));
}

// Scroll mode is the one that a new reader starts in.
TEST_F(ToolsWindow, ReadsAloudInScrollModeWithThePageFollowingAndGoesOnAfterAPause) {
    open(PageSwitch::scroll);
    window->clickAt(kMiddle);
    window->click("朗读");
    const ScrollFlow& flow = *reader->scrollFlow();
    QString reading;
    // Paragraphs are heard out until the view first moves. Settling in each round lets a scroll
    // that is under way finish before the offset is read.
    while (flow.offset() == 0) {
        speech.hearOut();
        reading = speech.heard();
        settle();
    }
    // The paragraph being read stands at the top.
    const Spans spans = reader->spans();
    const int paragraph = int(spans->paragraphs.indexOf(reading.section(u'\n', 1)));
    EXPECT_EQ(flow.offset(), std::round(spans->columnYOf({paragraph, 0})));
    window->screenshot("tools-aloud-scroll");

    fromMenu({"暂停"});
    EXPECT_FALSE(speech.isSpeaking());
    window->click("朗读");
    EXPECT_EQ(speech.heard(), reading);
    EXPECT_TRUE(toasts.messages.isEmpty()) << toasts.messages.join(u'\n');
}

TEST_F(ToolsWindow, BookmarksAreAddedOpenedAndDeleted) {
    open(PageSwitch::none);
    window->press(Qt::Key_Right);
    settle();
    const TextPosition marked = reader->flow().place();
    fromMenu({"书签"});
    EXPECT_TRUE(window->sees("还没有书签 ^-^"));
    window->screenshot("tools-no-bookmarks");
    window->click("添加书签");
    EXPECT_TRUE(window->seesNo("清除"));
    // The button for clearing appears only once there is text to clear.
    window->type("草稿");
    window->screenshots("tools-bookmark-clear");
    window->click("清除");
    // Confirming an empty name keeps the dialog open and asks for one, so the same dialog can be
    // filled in below.
    window->click("确定");
    EXPECT_TRUE(window->sees("请输入书签名称"));
    window->screenshot("tools-bookmark-name");
    window->type("初见");
    window->click("确定");
    EXPECT_TRUE(window->seesNo("确定"));
    EXPECT_TRUE(window->sees("初见"));

    // Dragging to the right leads from the bookmarks to the chapter list; the drag to the left
    // further down leads back.
    window->dragFrom({60, 400}, {150, 0});
    window->click(NovelSite::chapterName(3));
    fromMenu({"更多", "添加书签"});
    // A whole chapter as a name shows how the list copes with a very long entry.
    window->fill("输入书签名称", novels.paragraphs(3).join(""));
    window->press(Qt::Key_Return);
    window->click("目录");
    window->dragFrom({250, 400}, {-150, 0});
    EXPECT_TRUE(window->sees("初见"));
    window->screenshots("tools-bookmarks");
    // Index 1 is the second such button, that of the long entry, so "初见" remains.
    window->click({"删除", 1});
    EXPECT_TRUE(waitUntil([&] { return bookmarks().size() == 1; }));
    // The window is wide now, and the text that began the second page is on the first.
    window->click("初见");
    EXPECT_TRUE(window->seesNo("添加书签"));
    settle();
    EXPECT_EQ(place(), std::pair(0, reader->spans()->pageOf(marked) + 1));
    EXPECT_EQ(place().second, 1);
}

TEST_F(ToolsWindow, TheDrawerCachesAndExportsTheBook) {
    // The held chapter keeps the caching under way long enough for the button to be seen offering
    // to stop it.
    novels.held[4] = {};
    open(PageSwitch::slide);
    fromMenu({"目录", "全本缓存"});
    EXPECT_TRUE(window->sees("停止缓存"));
    window->screenshots("tools-caching");
    novels.held[4].complete();
    EXPECT_TRUE(window->sees("缓存完成"));
    EXPECT_TRUE(window->sees("全本缓存"));
    window->click("导出已缓存");
    EXPECT_TRUE(window->seesPart("成功导出到 "));
}

class Selecting : public ToolsWindow, public testing::WithParamInterface<PageSwitch> {};

TEST_P(Selecting, GivesTheBooksTextToEachAction) {
    // The two added paragraphs have eight ideographs each, short enough for one line, as pointOf()
    // needs. The title is paragraph 0, so they are 1 and 2.
    novels.texts[0] = QStringList{"一二三四五六七八", "甲乙丙丁戊己庚辛"} + novels.paragraphs(0);
    open(GetParam());
    fromMenu({"更多", "进入复制模式"});
    // Dragged upwards, from behind "戊" to before "三"; the copy still comes out in reading order.
    select({2, 5}, {1, 2});
    window->screenshot(u"tools-selection%1"_s.arg(qint64(GetParam())));
    window->click("复制");
    EXPECT_EQ(clipboardText(), "三四五六七八\n甲乙丙丁戊");
    EXPECT_TRUE(window->seesNo("复制"));

    select({1, 1}, {1, 4});
    window->click("书签");
    EXPECT_TRUE(window->sees("添加书签成功"));
    EXPECT_EQ(bookmarks().at(0).text, "二三四");
    select({2, 0}, {2, 2});
    window->click("朗读");
    // A selection is read as it stands, without the title or line break that a chapter's reading
    // puts in front.
    EXPECT_EQ(speech.heard(), "甲乙");

    select({2, 6}, {2, 8});
    window->click("过滤");
    EXPECT_EQ(window->navigator.currentArguments().required<QString>("filter"), "庚辛");
    layOutAfter([&] { window->navigator.back(); });

    select({1, 0}, {1, 3});
    window->click("全选");
    window->screenshot(u"tools-selection-all%1"_s.arg(qint64(GetParam())));
    window->press(Qt::Key_C, Qt::ControlModifier);
    const QString chapter = (QStringList{NovelSite::chapterName(0)} + novels.paragraphs(0)).join('\n');
    EXPECT_TRUE(chapter.startsWith(clipboardText()) && clipboardText().size() > 100);
    // Everything means the whole chapter in scroll mode, but only the shown page in the paging
    // mode. The copy there is a beginning of the chapter and not all of it.
    EXPECT_EQ(clipboardText() == chapter, GetParam() == PageSwitch::scroll);

    // The wheel still moves through the book; the selection goes with its text, or with its page.
    select({2, 0}, {2, 2});
    window->wheel(1);
    settle();
    if (GetParam() == PageSwitch::scroll) {
        EXPECT_GT(reader->scrollFlow()->offset(), 0);
        // The 12 is the same step into the line that pointOf() adds, so equality means that the
        // box moved along with its text.
        EXPECT_EQ(reader->selection()->boxes().at(0).top() + 12, pointOf({2, 0}).y());
        window->screenshot("tools-selection-scrolled");
    } else {
        EXPECT_EQ(reader->selection()->selectedText(), "");
    }
    window->click("退出复制模式");
    EXPECT_TRUE(window->seesNo("退出复制模式"));
}

TEST_P(Selecting, BeginsByALongPressOnlyWhenThatIsSwitchedOn) {
    open(GetParam());
    window->clickAt(kMiddle, Qt::RightButton);
    // While the setting is off, a right click neither starts selecting nor opens the menu.
    EXPECT_FALSE(reader->selection()->useSelectableText() || reader->showMenu());
    Profile::instance().setNovelLongCopyMode(true);
    // The button stays down until the mode has begun, and its release must not count as a click
    // that opens the menu.
    QTest::mousePress(&window->window(), Qt::LeftButton, {}, kMiddle);
    EXPECT_TRUE(window->sees("退出复制模式"));
    QTest::mouseRelease(&window->window(), Qt::LeftButton, {}, kMiddle);
    EXPECT_FALSE(reader->showMenu());

    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->seesNo("退出复制模式"));
    window->clickAt(kMiddle, Qt::RightButton);
    window->dragFrom({90, 200}, {120, 140});
    EXPECT_TRUE(window->sees("复制"));
    window->screenshot(u"tools-selection-lines%1"_s.arg(qint64(GetParam())));
    // The first click outside only drops the selection; it does not open the menu as well.
    window->clickAt(kMiddle);
    EXPECT_TRUE(window->seesNo("复制"));
    EXPECT_FALSE(reader->showMenu());
}

INSTANTIATE_TEST_SUITE_P(Reader, Selecting, testing::Values(PageSwitch::curl, PageSwitch::scroll));

}  // namespace
}  // namespace qoru
