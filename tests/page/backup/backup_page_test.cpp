/*
 * Drives the backup page through a running app: it makes a backup, shares it, restores it and
 * reads the outcome from visible texts, stored favorites and files on disk. The archives are found
 * through the same cache folder that the tests also write into, so a test can plant a broken
 * archive or block the folder itself. The remaining cases quit during a backup and try one where
 * no folder can exist.
 */
#include <QDir>

#include "database/favorite_manage.h"
#include "page/backup/backup_controller.h"
#include "support/books.h"
#include "support/file_manager.h"
#include "support/running_app.h"
#include "utils/cache_util.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

QFileInfoList backups() {
    return QDir(CacheUtil({}, true).cacheDir()).entryInfoList(QDir::Files);
}

TEST(BackupPage, BacksUpSharesAndRestores) {
    const FileManager fileManager;
    RunningApp app;
    await(FavoriteManage::update(book(1)));
    app.click("我的");
    app.click("备份管理");
    EXPECT_TRUE(app.sees("没有备份"));
    app.screenshots("backup");

    app.click("备份");
    EXPECT_TRUE(app.sees("备份成功"));
    ASSERT_EQ(backups().size(), 1);
    const QFileInfo archive = backups().first();
    EXPECT_TRUE(app.sees(archive.fileName()));

    app.click("分享");
    ASSERT_TRUE(waitUntil([&] { return !fileManager.opened.isEmpty(); }));
    EXPECT_TRUE(fileManager.opened.first().endsWith("/shareCache"));
    EXPECT_EQ(readFile(QDir(fileManager.opened.first()).filePath(archive.fileName())), readFile(archive.filePath()));

    // Emptying the favorites first makes the later check meaningful: book 1 can only come back
    // from the archive.
    await(FavoriteManage::clear());
    app.click("恢复");
    app.press(Qt::Key_Escape);
    EXPECT_TRUE(app.sees("未选择文件"));
    app.click("恢复");
    app.click(archive.fileName());
    EXPECT_TRUE(app.sees("恢复成功"));
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));

    // history.json holds an object and favorite.json an array. Only the history is reported, so
    // one bad entry is counted as 1 failed item and named.
    writeFile(QDir(CacheUtil({}, true).cacheDir()).filePath("damaged.zip"),
              packZip({{"history.json", "{}"}, {"favorite.json", jsonEncodeUtf8(Json::array({book(2).toJson()}))}}));
    app.click("恢复");
    app.click("damaged.zip");
    EXPECT_TRUE(app.sees(u"恢复完成,1 项未能恢复:\n恢复历史失败!格式不正确(history.json)"_s));
    app.screenshots("backup-refused");
}

TEST(BackupPage, ClosingTheWindowWaitsForTheBackup) {
    RunningApp app;
    await(FavoriteManage::update(book(1, 50'000)));
    app.click("我的");
    app.click("备份管理");
    // Nothing waits for the backup here, so the archive counted after quit() must have been
    // finished during shutdown.
    app.navigator().top<BackupController>()->backup();
    app.quit();
    EXPECT_EQ(backups().size(), 1);
}

TEST(BackupPage, AFolderThatCannotBeWrittenIsNoSuccess) {
    RunningApp app;
    // A plain file takes the folder's path, so the folder cannot be created. cleanPath drops a
    // trailing slash, with which the path could not be opened as a file.
    writeFile(QDir::cleanPath(CacheUtil({}, true).cacheDir()), "a file in the folder's place");
    const ToastSpy toasts;
    app.click("我的");
    app.click("备份管理");
    EXPECT_TRUE(app.seesPart("错误!无法创建"));
    app.click("备份");
    EXPECT_TRUE(app.seesPart("错误!无法写入"));
    EXPECT_FALSE(toasts.messages.contains("备份成功"));
}

}  // namespace
}  // namespace qoru
