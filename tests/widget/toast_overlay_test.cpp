/*
 * Checks where a toast stands, first in a real window with dialogs and a sheet, then by plain
 * numbers. The window tests compare the toast's box with the bounds of the texts that must stay in
 * sight, and the placement test feeds rectangles straight to the function that picks the place.
 */
#include <QDir>

#include "support/page_window.h"
#include "utils/files.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/toast_placement.h"

namespace qoru {
namespace {

TEST(ToastOverlay, StandsBesideAnOpenDialogAndCoversNoneOfItsButtons) {
    PageWindow window;
    // The first page says in its middle that it is empty, and the message leaves that readable.
    Utils::toast(u"备份成功"_s);
    const QRectF alone = window.toastBox();
    EXPECT_NEAR(alone.center().x(), window.window().width() / 2.0, 1);
    EXPECT_FALSE(alone.intersects(
        window.boundsOf("无法打开这类站点").united(window.boundsOf("这个站点的类型没有可用的阅读页面。"))));

    const struct {
        QSize size;
        QString message;
    } cases[] = {
        {{1000, 760}, u"慢书 章节更新超时"_s},
        {{420, 640}, u"恢复完成,1 项未能恢复:\n恢复历史失败!格式不正确(history.json)"_s},
        {{360, 480}, u"连接出错!"_s + QString(60, u'长')},
    };
    for (const auto& c : cases) {
        window.resize(c.size.width(), c.size.height());
        auto answer = Dialogs::confirm(window.navigator, u"删除全部收藏"_s,
                                       u"此操作将删除所有书架内的项目,确定要删除全部收藏项目吗?"_s);
        // The bounds of the buttons are read next, so the dialog has to stand still first.
        window.settle();
        const QRectF buttons = window.boundsOf("确定").united(window.boundsOf("取消"));
        Utils::toast(c.message);
        const QRectF toast = window.toastBox();
        ASSERT_FALSE(toast.isEmpty()) << c.size.width();
        EXPECT_FALSE(toast.intersects(buttons)) << c.size.width();
        window.screenshot(u"toast-dialog-%1"_s.arg(c.size.width()));
        // Closes the dialog for the next size, with the click going through while the message is
        // up.
        window.click("取消");
        EXPECT_FALSE(await(std::move(answer)));
    }

    // A sheet from the bottom keeps the whole of itself in sight.
    writeFile(QDir::home().filePath("书/笔记.txt"), "content");
    auto picked = Dialogs::pickFile(window.navigator, {.patterns = {"*.zip"}, .folder = QDir::home().filePath("书")});
    // The file exists but does not match the pattern, so Return brings a message and the sheet
    // stays open.
    window.fill("文件或文件夹的路径", "笔记.txt");
    window.press(Qt::Key_Return);
    const QRectF toast = window.toastBox();
    ASSERT_FALSE(toast.isEmpty());
    // 上一级 belongs to the sheet, and the message has to end above it.
    EXPECT_LT(toast.bottom(), window.boundsOf("上一级").top());
    window.screenshots("toast-sheet");
    window.press(Qt::Key_Escape);
    EXPECT_EQ(await(std::move(picked)), std::nullopt);
}

TEST(ToastPlacement, LeavesThePanelAndWhatIsKeptClearInSight) {
    const QSizeF box(200, 40);
    const QRectF window(0, 0, 400, 700);
    const QRectF status(24, 300, 352, 200);  // A list's own "加载失败", in the middle.
    const QRectF drawer(0, 0, 352, 700);     // Leaves no room beside it.
    const QRectF title(0, 12, 352, 50);
    const struct {
        const char* name;
        std::optional<QRectF> panel;
        QList<QRectF> kept;
        QPointF place;
    } cases[] = {
        {"alone, in the middle", {}, {}, {100, 330}},
        {"above what it repeats, in the larger room", {}, {status}, {100, 130}},
        {"beside a dialog", QRectF(50, 250, 300, 400), {}, {100, 105}},
        {"at the top over a panel with no room beside it", drawer, {}, {100, 8}},
        {"under the drawer's title", drawer, {title}, {100, 361}},
        {"under the title, with the status too", drawer, {title, status}, {100, 161}},
    };
    // The toast goes to the middle of the largest free room. Alone that is (700 - 40) / 2 = 330.
    // With the status from 300 to 500, the 300 above beat the 200 below, which gives 130. Under
    // the title, which ends at 62, it is 62 + (638 - 40) / 2 = 361, and with the status too 62 +
    // (238 - 40) / 2 = 161. Over a drawer with nothing kept, the margin of 8 decides.
    for (const auto& c : cases) {
        EXPECT_EQ(ToastPlacement::place(box, window, c.panel, c.kept, 8), c.place) << c.name;
    }
}

}  // namespace
}  // namespace qoru
