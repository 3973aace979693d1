#include <QDir>

#include "support/page_window.h"
#include "utils/files.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

/// The box of the toast that shows `message`, in the window's coordinates, once it is in sight.
QRectF toastBox(const WindowDriver& window, const QString& message) {
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
        if (item->isVisible() && item->property("text").toString() == message) return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* const found = find(child)) return found;
        }
        return nullptr;
    };
    QQuickItem* text = nullptr;
    if (!waitUntil(
            [&] { return (text = find(window.window().contentItem())) && text->parentItem()->opacity() == 1; })) {
        return {};
    }
    window.settle();
    QQuickItem* const box = text->parentItem();
    return box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
}

QRectF boundsOf(const WindowDriver& window, const WindowDriver::Target& target) {
    const QQuickItem& item = window.find(target);
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

TEST(ToastOverlay, StandsBesideAnOpenDialogAndCoversNoneOfItsButtons) {
    PageWindow window;
    const QString alone = u"备份成功"_s;
    Utils::toast(alone);
    const QRectF centred = toastBox(window, alone);
    EXPECT_NEAR(centred.center().x(), window.window().width() / 2.0, 1);
    EXPECT_NEAR(centred.center().y(), window.window().height() / 2.0, 1);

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
        window.settle();
        const QRectF buttons = boundsOf(window, "确定").united(boundsOf(window, "取消"));
        Utils::toast(c.message);
        const QRectF toast = toastBox(window, c.message);
        ASSERT_FALSE(toast.isEmpty()) << c.size.width();
        EXPECT_FALSE(toast.intersects(buttons)) << c.size.width();
        window.screenshot(u"toast-dialog-%1"_s.arg(c.size.width()));
        window.click("取消");
        EXPECT_FALSE(await(std::move(answer)));
    }

    // A sheet from the bottom keeps the whole of itself in sight.
    writeFile(QDir::home().filePath("书/笔记.txt"), "content");
    auto picked = Dialogs::pickFile(window.navigator, {.patterns = {"*.zip"}, .folder = QDir::home().filePath("书")});
    window.fill("文件或文件夹的路径", "笔记.txt");
    window.press(Qt::Key_Return);
    const QRectF toast = toastBox(window, u"请选择 *.zip 文件"_s);
    ASSERT_FALSE(toast.isEmpty());
    EXPECT_LT(toast.bottom(), boundsOf(window, "上一级").top());
    window.screenshots("toast-sheet");
    window.press(Qt::Key_Escape);
    EXPECT_EQ(await(std::move(picked)), std::nullopt);
}

}  // namespace
}  // namespace qoru
