#include <QDir>

#include "database/cache_data_item_manage.h"
#include "database/favorite_manage.h"
#include "database/profile.h"
#include "model/site_rule.h"
#include "page/novel/layout/read_setting.h"
#include "support/refused_favorite.h"
#include "support/running_app.h"
#include "utils/files.h"

namespace qoru {
namespace {

using testing::ElementsAre;

const QByteArray kText = "第一章 起\n　　山路很长。\n第二章 承\n　　雨停了。";

void pick(RunningApp& app, const QString& name, const QByteArray& content) {
    writeFile(QDir::home().filePath(name), content);
    app.click("更多");
    app.click("本地导入");
    app.click(name);
}

void edit(RunningApp& app, const QString& caption, const QString& text) {
    app.click("edit " + caption);
    app.settle();
    app.press(Qt::Key_A, Qt::ControlModifier);
    app.type(text);
    app.click("返回");
}

bool nothingIsStored() {
    return FavoriteManage::collection().ids().isEmpty() && CacheDataItemManage::collection().ids().isEmpty();
}

TEST(LocalImprotPage, AnImportedBookIsReadLikeAnyOther) {
    RunningApp app;
    EXPECT_TRUE(app.seesPart("暂时还没有收藏内容哟"));
    app.screenshots("shelf-empty");
    pick(app, "山中.TXT", kText);
    EXPECT_TRUE(app.sees("共 2 章"));

    edit(app, "名称(name)", "错名");
    EXPECT_TRUE(app.sees("错名"));
    app.click("测试");
    EXPECT_TRUE(app.sees("山中"));
    edit(app, "作者(author)", "甲| |乙");
    EXPECT_TRUE(app.sees("甲|乙"));
    app.screenshots("import");
    EXPECT_TRUE(nothingIsStored());

    app.click("添加");
    ASSERT_TRUE(app.sees("添加完成"));
    EXPECT_THAT(FavoriteManage::collection().all().at(0).searchItem->author.value(), ElementsAre("甲", "乙"));
    app.click("返回");
    EXPECT_TRUE(app.sees("新·第二章 承"));

    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::none));
    app.click("山中");
    ASSERT_TRUE(app.sees("1/1"));
    app.screenshot("import-reading");
    app.press(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return FavoriteManage::collection().all().at(0).searchItem->durChapterIndex == 1; }));

    app.press(Qt::Key_Escape);
    app.click("我的");
    app.click("历史记录");
    app.click("山中");
    ASSERT_TRUE(app.sees("移出收藏"));
    EXPECT_TRUE(app.seesPart("阅至：第二章 承"));
}

TEST(LocalImprotPage, SaysWhyNothingIsImported) {
    RunningApp app;
    pick(app, "a.pdf", kText);
    app.settle();
    EXPECT_EQ(app.navigator().stack().size(), 1);

    pick(app, "b.mobi", kText);
    EXPECT_TRUE(app.seesPart("不支持 mobi 格式"));
    app.screenshots("import-failed");
    app.click("返回");

    pick(app, "c.txt", kText);
    EXPECT_TRUE(app.sees("共 2 章"));
    const QString path = QDir::home().filePath("c.txt");
    refuseFavorite(SearchItem("c", kLocalBookSiteId, "", SiteType::novel, path));
    const ToastSpy toasts;
    app.click("添加");
    EXPECT_TRUE(app.seesPart("失败!"));
    EXPECT_EQ(toasts.messages.size(), 1);

    QFile::remove(path);
    app.click("测试");
    EXPECT_TRUE(app.seesPart("无法读取 " + path));
    EXPECT_TRUE(nothingIsStored());
}

}  // namespace
}  // namespace qoru
