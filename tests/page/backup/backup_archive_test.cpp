#include "page/backup/backup_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

Json library() {
    return {SiteRuleManage::backup().json, HistoryManage::backup().json, FavoriteManage::backup().json,
            SearchHistoryManage::backup().json};
}

/// The toasts of restoring from a file with these bytes.
QStringList restoreFrom(const QByteArray& archive) {
    const QString path = QDir::home().filePath("picked.zip");
    writeFile(path, archive);
    const ToastSpy toasts;
    await(restoreBackup(path));
    return toasts.messages;
}

using BackupArchive = LibraryTest;

TEST_F(BackupArchive, BringsTheWholeLibraryBack) {
    const QString empty = await(writeBackup()).path;
    EXPECT_EQ(ZipReader(empty).names(), QStringList());
    EXPECT_EQ(restoreFrom(readFile(empty)), QStringList{u"恢复成功"_s});

    // Nothing waits for these writes but the backup itself. Neither book has been read, nor has its
    // chapter list been refreshed, and a restore must not make it so.
    detach(SiteRuleManage::update(SiteRule::fromJson({{"siteName", "站"}, {"siteId", "site"}})));
    detach(FavoriteManage::update(book(1)));
    detach(HistoryManage::update(book(2)));
    detach(SearchHistoryManage::addAndUpdateSearchKey({u"剑"_s, 5}));
    const QString path = await(writeBackup()).path;
    EXPECT_TRUE(path.contains(QRegularExpression(R"(/Documents/qoru/backup/\d{4}-\d\d-\d\d\.zip$)"))) << path;
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(ZipReader(path).names(),
              (QStringList{"rule.json", "history.json", "favorite.json", "searchKeyWord.json"}));

    const Json before = library();
    for (const auto clear :
         {SiteRuleManage::clear, HistoryManage::clear, FavoriteManage::clear, SearchHistoryManage::clear})
        await(clear());
    EXPECT_EQ(restoreFrom(readFile(path)), QStringList{u"恢复成功"_s});
    EXPECT_EQ(library(), before);
    const SearchItem unread = *FavoriteManage::isFavorite(book(1))->searchItem;
    EXPECT_FALSE(unread.lastReadTime || unread.updateTime || unread.switchNetworkAdapter);
}

TEST_F(BackupArchive, LeavesOutWhatIsDamagedAndSaysHowMuch) {
    for (const char* id : {"a", "b"}) await(SiteRuleManage::update(SiteRule::fromJson({{"siteId", id}})));
    const SearchItem whole = book(3, 4);
    for (const SearchItem& favorite : {book(1, 2), book(2, 3), whole}) await(FavoriteManage::update(favorite));
    await(HistoryManage::update(book(1)));
    SqliteConnection library(DataBaseUtils::path());
    library.run("UPDATE SiteRule SET record = x'00' WHERE recordId = ?",
                SiteRule::fromJson({{"siteId", "a"}}).recordId());
    library.run("UPDATE FavoriteItem SET record = substr(record, 1, 40) WHERE recordId = ?",
                FavoriteItem::idOf(book(1)));
    library.run(
        "UPDATE ChapterList SET chapters = x'80' WHERE hash = (SELECT chapterList FROM FavoriteItem WHERE "
        "recordId = ?)",
        FavoriteItem::idOf(book(2)));

    const WrittenBackup written = await(writeBackup());
    EXPECT_EQ(written.message(), u"备份完成，但有 1 条规则、2 条收藏已损坏，没有备份"_s);
    const ZipReader archive(written.path);
    const Json rules = jsonDecodeUtf8(archive.read("rule.json"));
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules.front().at("siteId"), "b");
    EXPECT_EQ(jsonDecodeUtf8(archive.read("favorite.json")), Json::array({whole.toJson()}));
    EXPECT_EQ(jsonDecodeUtf8(archive.read("history.json")).size(), 1);
}

TEST_F(BackupArchive, WhatAKilledBackupLeftIsNeitherTheNewestNorKept) {
    const QString path = await(writeBackup()).path;
    // A kill between the two steps of replacing the archive leaves the new one beside it.
    const QString leftover = path + ".Ab12Cd";
    writeFile(leftover, readFile(path));
    EXPECT_EQ(await(newestBackup()), path);

    writeFile(QDir(backupFolder()).filePath("notes.txt"), "the user's");
    EXPECT_EQ(await(writeBackup()).path, path);
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), (QStringList{QFileInfo(path).fileName(), "notes.txt"}));
}

TEST_F(BackupArchive, ABadEntryIsNamedAndTheOthersAreRestored) {
    const QStringList toasts = restoreFrom(packZip({
        {"history.json", "{}"},
        {"Rule.json", "not looked at"},
        {"favorite.json", jsonEncodeUtf8(Json::array({book(1).toJson()}))},
        {"rule.json", "[]"},
    }));
    EXPECT_EQ(toasts, QStringList{u"恢复完成,2 项未能恢复:\n"
                                  u"恢复历史失败!格式不正确(history.json)\n"
                                  u"恢复规则失败!格式不正确(rule.json)"_s});
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));

    EXPECT_EQ(restoreFrom(packZip({{"searchKeyWord.json", "[1]"}})),
              QStringList{u"恢复失败!\n恢复搜索记录失败!搜索记录 的类型不正确(number)(searchKeyWord.json)"_s})
        << "nothing was restored";
}

TEST_F(BackupArchive, ATruncatedArchiveFailsWithItsReason) {
    const QStringList toasts = restoreFrom(packZip({{"rule.json", "{}"}}).chopped(30));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0].startsWith(u"恢复失败!"_s) && toasts[0].contains("picked.zip")) << toasts[0];
}

TEST_F(BackupArchive, APickedPipeOrDeviceIsRefusedUnread) {
    const QString pipe = QDir::home().filePath("pipe.zip");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = QDir::home().filePath("zero.zip");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {pipe, device}) {
        const ToastSpy toasts;
        await(restoreBackup(path));
        EXPECT_THAT(toasts.messages, testing::ElementsAre(u"恢复失败!无法读取 %1: 这不是普通文件"_s.arg(path)));
    }
}

}  // namespace
}  // namespace qoru
