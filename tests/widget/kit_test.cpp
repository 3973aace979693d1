/*
 * Drives gallery pages, menus, dialogs and sheets in a page window with mouse, wheel and keyboard
 * input, and checks what the window then shows. A test pushes a page or opens a dialog, finds its
 * targets by the text they show, and reads the page's notes, which record in order what reached
 * it. The notes add up within a test, so a later expectation has to count the earlier steps too. A
 * dialog hands back a task, which is awaited after the input that closes it, since an earlier
 * await would wait for input not yet sent.
 */
#include <QTest>

#include "gallery/gallery_controller.h"
#include "model/search_item.h"
#include "platform/desktop.h"
#include "support/page_window.h"
#include "support/stub_routes.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

using testing::ElementsAre;

class KitTest : public testing::Test {
protected:
    // The navigator takes over the new page, so the reference is good for as long as the page
    // lives there.
    GalleryController& show(const QString& page) {
        window.resize(360, 640);
        window.navigator.push(std::make_unique<GalleryController>(window.navigator, "Qoru.Gallery/" + page));
        return *window.navigator.top<GalleryController>();
    }

    // Needs an item that holds the active focus. An item without a text property gives an empty
    // string, which lets a search by Tab go on.
    QString focusedText() const { return window.window().activeFocusItem()->property("text").toString(); }

    PageWindow window;
};

TEST_F(KitTest, RowsAndButtonsTakeMouseAndKeyboard) {
    const GalleryController& page = show("ControlsPage");
    window.click("显示类型");
    window.rightClick("显示类型");
    // Both clicks of a double click have to count, hence the two equal notes at the end.
    QTest::mouseDClick(&window.window(), Qt::LeftButton, {}, window.centreOf("文字"));
    EXPECT_THAT(page.notes, ElementsAre("tap", "long", "文字", "文字"));

    // Stops at the row, or after ten presses, so that a row out of the keyboard's reach fails the
    // next expectation instead of hanging the test.
    for (int tabs = 0; tabs < 10 && focusedText() != "显示类型"; ++tabs) window.press(Qt::Key_Tab);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Menu}) window.press(key);
    // Skips the four notes left by the mouse. Space and Return tap, and the Menu key stands for
    // the long press.
    EXPECT_THAT(page.notes.mid(4), ElementsAre("tap", "tap", "long"));

    window.click("自动更新");
    window.click("停止更新");
    // One click leaves the first switch off. The second is off after its click as well, so a click
    // alone need not change what a switch shows.
    EXPECT_EQ(window.find("自动更新").property("on"), false);
    EXPECT_EQ(window.find("停止更新").property("on"), false) << "nobody turned it";
    window.click("自动更新");
    window.screenshots("controls");
}

TEST_F(KitTest, MenusTakeMouseAndKeyboardAndEscClosesOnlyThem) {
    const GalleryController& page = show("ControlsPage");
    window.click("更多");
    window.hover("刷新");
    window.screenshot("menu");
    // The label looks like markup and has to come back in the note with its tags, as plain text.
    window.click("<b>分组</b>");
    window.click("更多");
    // One Down in the freshly opened menu lands on 刷新, which Return then chooses.
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    EXPECT_THAT(page.notes, ElementsAre("<b>分组</b>", "刷新"));

    window.click("线路一");
    window.click("线路二");
    EXPECT_TRUE(window.seesNo("线路一"));

    window.click("更多");
    // The first Escape takes away the menu and leaves the page on top. The second one closes the
    // page and uncovers the first page, which says 空.
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.seesNo("删除所有"));
    EXPECT_EQ(window.navigator.top(), &page);
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.sees("空"));
}

TEST_F(KitTest, EveryPressOfBackGoesBackOnePageHoweverQuick) {
    for (int pages = 0; pages < 8; ++pages) window.navigator.push(stubPage(window.navigator));
    window.settle();
    // Measured once, while nothing moves. The later presses go to the same point even when a page
    // is still sliding away.
    const QPoint arrow = window.centreOf("返回");
    const auto depth = [&] { return window.navigator.stack().size(); };
    // Two presses so far apart by their time stamps, the second while the first page still leaves.
    const auto twice = [&](Qt::MouseButton button, int apart) {
        QTest::mouseClick(&window.window(), button, {}, arrow);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;  // Added after each click, to keep them apart.
        QTest::mouseClick(&window.window(), button, {}, arrow, apart);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    };

    const struct {
        Qt::MouseButton button;
        int apart;
    } presses[] = {{Qt::LeftButton, 150}, {Qt::LeftButton, 350}, {Qt::BackButton, 200}};
    for (const auto& press : presses) {
        const size_t before = depth();
        twice(press.button, press.apart);
        // A pair swallowed as one double click would stop at before - 1, so the wait would time
        // out.
        EXPECT_TRUE(waitUntil([&] { return depth() == before - 2; }))
            << press.button << " " << press.apart << " ms apart";
    }
    window.press(Qt::Key_Escape);
    window.press(Qt::Key_Escape);
    // The first page and eight stubs make nine. Three pairs of presses leave three, and two
    // Escapes leave one.
    EXPECT_TRUE(waitUntil([&] { return depth() == 1; }));
}

TEST_F(KitTest, FieldsTakeChineseAndHaveAnEditMenu) {
    const GalleryController& page = show("ControlsPage");
    window.fill("搜索", "old");
    window.click("清除");
    // Nothing is clicked before typing, so clearing must keep the focus in the field. The line
    // break submits, and the note must hold no trace of the old text.
    window.type("三体 2\n");
    EXPECT_THAT(page.notes, ElementsAre("search 三体 2"));

    window.click("可以选择的简介");
    window.press(Qt::Key_A, Qt::ControlModifier);
    // The right click must keep the selection made by Ctrl+A, and so must copying, because the
    // search that follows takes the selected text again.
    window.rightClick("可以选择的简介");
    window.click("复制");
    window.rightClick("可以选择的简介");
    window.click("搜索所选");
    EXPECT_EQ(clipboardText(), "可以选择的简介");
    EXPECT_EQ(page.notes.last(), "可以选择的简介");

    setClipboardText("<i>粘贴的</i>");
    window.rightClick("规则");
    window.click("粘贴");
    EXPECT_TRUE(window.sees("<i>粘贴的</i>"));
}

TEST_F(KitTest, AnAlertKeepsMouseAndKeyboardFromThePage) {
    const GalleryController& page = show("ControlsPage");
    // Taken before the alert covers the row, to click on that very place later.
    const QPoint row = window.centreOf("显示类型");
    auto answer = Dialogs::confirm(window.navigator, "删除所有收藏?", "删除后无法恢复。");
    QStringList reached;
    // Two buttons make the whole round: Tab goes from 取消 to 确定 and back to 取消, and Shift+Tab
    // returns to 确定. An item of the page in this list would mean that focus had escaped.
    for (const auto modifier : {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
        window.press(Qt::Key_Tab, modifier);
        window.settle();
        reached.append(focusedText());
    }
    EXPECT_THAT(reached, ElementsAre("取消", "确定", "取消", "确定"));
    window.screenshots("alert");
    // The point of the row was measured at this size, so the size must be the same when it is
    // clicked.
    window.resize(360, 640);
    // A click on the alert's own text must not close it, so that Return can still accept.
    window.click("删除后无法恢复。");
    window.press(Qt::Key_Return);
    EXPECT_TRUE(await(std::move(answer)));

    answer = Dialogs::confirm(window.navigator, "再问一次");
    // The click falls outside the alert, which answers false, and the row below must not note a
    // tap.
    window.clickAt(row);
    EXPECT_FALSE(await(std::move(answer)));
    EXPECT_TRUE(page.notes.isEmpty());
}

TEST_F(KitTest, TheHintDialogStaysWhileItsCheckRefuses) {
    // Returning false keeps the dialog open. With the field still empty, the first 确定 gets the
    // message and no result.
    auto name = Dialogs::showHintDialog(window.navigator, "第一章 风起", "输入书签名称", [](const QString& text) {
        if (text.isEmpty()) Utils::toast("请输入书签名称");
        return !text.isEmpty();
    });
    window.screenshots("prompt");
    window.click("确定");
    EXPECT_TRUE(window.sees("请输入书签名称"));
    window.screenshot("toast");
    // Typed without a click, so the field must still have the focus after the refusal.
    window.type("这里\n");
    EXPECT_EQ(await(std::move(name)), "这里");
    EXPECT_TRUE(window.seesNo("请输入书签名称"));
}

TEST_F(KitTest, SheetsReportTheirChoices) {
    GalleryController& page = show("ControlsPage");
    auto chosen =
        Dialogs::actionSheet(window.navigator, "排序方式", {{"最后阅读", DialogAction::destructive}, {"加入时间"}});
    window.screenshots("actions");
    window.click("加入时间");
    // The answer is the index of the action: 加入时间 is the second of two, hence 1.
    EXPECT_EQ(await(std::move(chosen)), 1);

    QList<ChapterItem> chapters(500);
    for (int number = 0; ChapterItem & chapter : chapters) chapter.name = u"第%1话"_s.arg(++number);
    SearchItem item;
    item.chapters = ChapterList(chapters);
    // Index 299 is 第300话. The sheet has to open near it, since 第301话 is clicked below without
    // scrolling.
    item.durChapterIndex = 299;
    std::vector<int> opened;
    auto sheet = Dialogs::showChapterBottomSheet(window.navigator, item, [&](int index) {
        opened.push_back(index);
        // The first choice makes the size 1 and the sheet stays. The second makes it 2 and closes
        // the sheet, which completes the task.
        return opened.size() < 2 ? Dialogs::AfterChoice::stay : Dialogs::AfterChoice::close;
    });
    EXPECT_TRUE(window.sees("目录(500)"));
    window.screenshots("chapters");
    window.click("第301话");
    window.press(Qt::Key_End);
    window.click("第500话");
    await(std::move(sheet));
    EXPECT_THAT(opened, ElementsAre(300, 499));

    auto drawer = Dialogs::showView(page, "Qoru.Gallery/Drawer");
    window.click("第一章");
    window.screenshots("drawer");
    EXPECT_THAT(page.notes, ElementsAre("第一章"));
    // Closing the page must take its drawer along and so complete the drawer's task.
    page.close();
    await(std::move(drawer));
    EXPECT_TRUE(window.seesNo("第一章"));

    const WaitDialog waiting(window.navigator);
    // The wait dialog does not come up at once. Two entries are the first page and the dialog.
    ASSERT_TRUE(waitUntil([&] { return window.navigator.stack().size() == 2; }));
    window.screenshot("wait");
    window.clickAt({5, 5});
    EXPECT_EQ(window.navigator.stack().size(), 1);
}

TEST_F(KitTest, AListRefreshesByPullAndF5) {
    const GalleryController& page = show("ListsPage");
    EXPECT_TRUE(window.seesNo("刷新完成") && window.sees("第1行"));
    // Waits until the header of the first refresh is gone, as its text would otherwise mix with
    // that of the pull.
    ASSERT_TRUE(waitUntil([&] { return window.texts().filter("刷新").isEmpty(); }));
    // The check runs while the button is still held. A pull of 110 is too short to refresh, so the
    // one note stems from the page's own first refresh, while the pull of 300 below adds the
    // second and F5 the third.
    window.drag("第2行", {0, 110}, [&] { EXPECT_TRUE(window.sees("下拉刷新")); });
    EXPECT_THAT(page.notes, ElementsAre("refresh"));

    window.drag("第2行", {0, 300}, [&] {
        EXPECT_TRUE(window.sees("松开立即刷新"));
        EXPECT_TRUE(window.seesPart("最后更新与 "));
        window.screenshot("pull");
    });
    window.press(Qt::Key_F5);
    EXPECT_THAT(page.notes, ElementsAre("refresh", "refresh", "refresh"));
}

TEST_F(KitTest, AListLoadsMoreAtItsEndUntilThereIsNoMore) {
    GalleryController& page = show("ListsPage");
    ASSERT_TRUE(window.sees("第1行"));
    // One step of the wheel stays clear of the end and loads nothing. Four more reach it and add
    // 20 rows.
    window.wheel(1);
    EXPECT_EQ(page.rows.size(), 20);
    window.wheel(4);
    EXPECT_EQ(page.rows.size(), 40);

    page.nextResult = LoadResult::noMore;
    window.press(Qt::Key_End);
    EXPECT_TRUE(window.sees("没有更多数据"));
    window.screenshot("footer");
    // After noMore, scrolling at the end must not ask again: the two loads are the one that made
    // 40 rows and the one that found no more.
    window.wheel(3);
    EXPECT_THAT(page.notes, ElementsAre("refresh", "load", "load"));

    page.nextResult = LoadResult::success;
    // Dragging past the end asks even after noMore, and the success brings 40 rows to 60.
    window.drag("第39行", {0, -300}, [&] { EXPECT_TRUE(window.sees("松开立即加载")); });
    EXPECT_EQ(page.rows.size(), 60);
}

TEST_F(KitTest, SwipeActionsOpenOneRowAtATime) {
    const GalleryController& page = show("ListsPage");
    window.drag("第2行", {-150, 0});
    window.screenshots("swipe");
    window.click("删除");
    window.rightClick("第3行");
    window.rightClick("第4行");
    window.settle();
    // Opening the fourth row must have closed the third, or two buttons would be in sight.
    EXPECT_EQ(window.texts().count("删除"), 1);
    window.click("删除");
    EXPECT_TRUE(window.seesNo("删除"));
    window.click("第4行");
    EXPECT_THAT(page.notes, ElementsAre("refresh", "delete 第2行", "delete 第4行", "第4行"));
}

TEST_F(KitTest, TabsKeepTheirPlace) {
    const GalleryController& page = show("ListsPage");
    ASSERT_TRUE(window.sees("第1行"));
    window.wheel(2);
    window.click("网格");
    EXPECT_TRUE(window.sees("第1行"));
    window.screenshots("grid");
    window.resize(360, 640);
    window.click("出错");
    window.screenshots("status");
    // Goes back to the size at which the list was scrolled, so that its place can be compared.
    window.resize(360, 640);
    window.click("最后一个");
    window.click("列表");
    EXPECT_TRUE(window.sees("第10行"));
    EXPECT_FALSE(window.texts().contains("第1行"));
    // A single refresh shows that coming back to the tab did not load the list anew.
    EXPECT_THAT(page.notes, ElementsAre("refresh"));
}

}  // namespace
}  // namespace qoru
