/*
 * Runs the whole app and imports local files the way a user would: from the shelf menu to the
 * import page, then on to the shelf, the reader and the history. Each test writes its file to the
 * home directory, picks it by name and compares what the screen shows with what the database
 * holds. Besides the normal path they cover pictures in an EPUB, a favorite restored without its
 * text, and imports that fail. The page switch is set to none before a book is read.
 */
#include <QDir>

#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/profile.h"
#include "model/site_rule.h"
#include "page/novel/layout/read_setting.h"
#include "page/novel/novel_page_provider.h"
#include "support/refused_favorite.h"
#include "support/running_app.h"
#include "support/sample_pictures.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

using testing::ElementsAre;

const QByteArray kText = "第一章 起\n　　山路很长。\n第二章 承\n　　雨停了。";

// The file is written before the menu is opened, so that it is there when the picker lists the
// directory. The app must be on the shelf, where 更多 is found.
void pick(RunningApp& app, const QString& name, const QByteArray& content) {
    writeFile(QDir::home().filePath(name), content);
    app.click("更多");
    app.click("本地导入");
    app.click(name);
}

// Selecting everything first makes the typed text replace the old value instead of extending it;
// 返回 then leaves the editor.
void edit(RunningApp& app, const QString& caption, const QString& text) {
    app.click("edit " + caption);
    app.settle();
    app.press(Qt::Key_A, Qt::ControlModifier);
    app.type(text);
    app.click("返回");
}

// Both collections are checked, since chapter texts left in the cache without a favorite would be
// as wrong as a favorite itself.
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
    // 测试 reads the file again and discards the edited name. The author is therefore edited only
    // afterwards, or it would be lost as well.
    app.click("测试");
    EXPECT_TRUE(app.sees("山中"));
    // The parts are split at "|" and blank ones dropped, so three parts leave two authors.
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
    // The chapter fits on one page, so a single press of the right key moves on to the next
    // chapter. The new place is polled for because it reaches the database only some time after
    // the key press.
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

// A book with a navigation document and a cover marked by its manifest property. map.png is in the
// archive but not in the manifest, and lost.png is in neither, so the first must be shown and the
// second must not spoil the chapter. Paragraphs are wrapped in the source to look like real files.
QByteArray pictureBook(const QByteArray& cover, const QByteArray& picture) {
    const QByteArray head =
        "<?xml version='1.0'?><html xmlns='http://www.w3.org/1999/xhtml'><head><title>t</title></head>";
    return packZip({
        {"META-INF/container.xml",
         "<container><rootfiles><rootfile full-path='EPUB/package.opf'/></rootfiles></container>"},
        {"EPUB/package.opf", R"(<package><manifest>
            <item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>
            <item id="c1" href="c1.xhtml" media-type="application/xhtml+xml"/>
            <item id="c2" href="c2.xhtml" media-type="application/xhtml+xml"/>
            <item id="cv" href="images/cover.png" media-type="image/png" properties="cover-image"/>
            </manifest><spine><itemref idref="c1"/><itemref idref="c2"/></spine></package>)"},
        {"EPUB/nav.xhtml", head + R"(<body><nav epub:type="toc"><ol><li><a href="c1.xhtml">第一章 山</a></li>
            <li><a href="c2.xhtml">第二章 海</a></li></ol></nav></body></html>)"},
        {"EPUB/c1.xhtml", head + R"(<body><h1>第一章 山</h1><p>山路很长，走了
            一整天也没有走到头。</p><p><img src="images/map.png" alt="地图"/></p><p>天黑以前，
            他终于看见了村口的灯。</p><p><img src="images/lost.png"/></p><p>完。</p></body></html>)"},
        {"EPUB/c2.xhtml", head + "<body><h1>第二章 海</h1><p>海。</p></body></html>"},
        {"EPUB/images/cover.png", cover},
        {"EPUB/images/map.png", picture},
    });
}

// Only exact matches count, so the pictures must be of one flat colour; pixels blended at scaled
// edges are missed, which is why callers compare with a threshold well below the picture's size.
int pixelsOf(const QImage& shot, QColor colour) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) count += shot.pixelColor(x, y) == colour;
    }
    return count;
}

TEST(LocalImprotPage, AnEpubKeepsItsCoverAndPictures) {
    const QColor coverColour(0x2E, 0x7D, 0x32);
    const QColor mapColour(0x15, 0x65, 0xC0);
    RunningApp app;
    pick(app, "山海.epub", pictureBook(samplePicture({300, 400}, coverColour), samplePicture({600, 240}, mapColour)));
    ASSERT_TRUE(app.sees("共 2 章"));
    app.click("添加");
    ASSERT_TRUE(app.sees("添加完成"));
    app.click("返回");
    ASSERT_TRUE(app.sees("山海"));
    // A new screenshot is taken on each try, as the cover may appear later than the title. The two
    // colours differ, so cover and map cannot be mistaken for each other.
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(app.screenshot(), coverColour) > 1000; }));
    app.screenshots("epub-shelf");

    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::none));
    app.click("山海");
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(app.screenshot(), mapColour) > 10'000; }));
    app.screenshots("epub-reading");
    Profile::instance().setNovelColor(0xFF1E1E1E, 0xFFB0B0B0, {}, 0);
    app.screenshots("epub-reading-night");
}

TEST(LocalImprotPage, ARestoredBookSaysWhyItCannotOpenAndIsImportedAgainFromItsFile) {
    RunningApp app;
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::none));
    pick(app, "山中.txt", kText);
    app.click("添加");
    ASSERT_TRUE(app.sees("添加完成"));
    app.click("返回");
    app.click("山中");
    app.press(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return FavoriteManage::collection().all().at(0).searchItem->durChapterIndex == 1; }));
    app.press(Qt::Key_Escape);

    // A backup holds no book text, so a restore into a new library brings back only the favorite.
    const QByteArray backup = jsonEncodeUtf8(FavoriteManage::backup().json);
    // Emptying both collections in one transaction stands for a new library. The assertion inside
    // ends only this lambda, not the test, so a failed restore shows up again in the steps that
    // follow.
    const auto restoreIntoANewLibrary = [&] {
        await(DataBaseUtils::database().writeTxn([](Transaction& transaction) {
            transaction.collection<FavoriteItem>().clear();
            transaction.collection<CacheDataItem>().clear();
        }));
        ASSERT_EQ(await(FavoriteManage::restore(backup)).count, 1);
    };
    restoreIntoANewLibrary();
    app.click("山中");
    EXPECT_TRUE(app.sees("加载失败"));
    EXPECT_TRUE(app.seesPart("备份不含本地书籍的正文"));
    app.screenshots("restored-book");
    app.click("从原文件重新导入");
    EXPECT_TRUE(app.sees("共 2 章"));
    app.click("添加");
    // The first import's toast may still be in view, and count this one.
    ASSERT_TRUE(app.seesPart("添加完成"));
    app.click("返回");
    // Going back from the import page leads to the reader that was opened on the failed book. It
    // must load the new text by itself, and spans() stays null until there is something laid out
    // to show.
    const auto* const reader = app.navigator().top<NovelPageProvider>();
    ASSERT_TRUE(reader);
    EXPECT_TRUE(waitUntil([&] { return reader->spans() != nullptr; }));
    EXPECT_EQ(reader->durChapterIndex(), 1) << "it opens where it was read";
    EXPECT_TRUE(app.sees("1/1"));
    app.press(Qt::Key_Escape);

    // The same backup is restored, but now the file is gone as well. Importing again is then no
    // longer offered, and the message names the path where the file was expected.
    restoreIntoANewLibrary();
    QFile::remove(QDir::home().filePath("山中.txt"));
    app.click("山中");
    EXPECT_TRUE(app.seesPart("原文件已不在: " + QDir::home().filePath("山中.txt")));
    EXPECT_TRUE(app.seesNo("从原文件重新导入") && app.sees("重试"));
}

TEST(LocalImprotPage, SaysWhyNothingIsImported) {
    RunningApp app;
    // The same text is used under three suffixes, so only the file name decides. For pdf no page
    // is opened at all and the stack keeps its single page, while mobi opens the import page with
    // a reason.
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
    // Makes the database refuse exactly this favorite. The import has to fail as a whole, with one
    // message and without leaving chapter texts behind, which the last check of the test confirms.
    refuseFavorite(SearchItem("c", kLocalBookSiteId, "", SiteType::novel, path));
    const ToastSpy toasts;
    app.click("添加");
    EXPECT_TRUE(app.seesPart("失败!"));
    EXPECT_EQ(toasts.messages.size(), 1);

    QFile::remove(path);
    // Testing again goes back to the disk instead of reusing the chapters already shown, so the
    // removed file is noticed.
    app.click("测试");
    EXPECT_TRUE(app.seesPart("无法读取 " + path));
    EXPECT_TRUE(nothingIsStored());
}

}  // namespace
}  // namespace qoru
