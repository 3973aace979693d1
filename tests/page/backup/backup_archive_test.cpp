#include "page/backup/backup_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

Json library() {
    return {SiteRuleManage::backup(), HistoryManage::backup(), FavoriteManage::backup(), SearchHistoryManage::backup()};
}

/// With the defaults that reading gives to absent fields.
SearchItem filledIn(const SearchItem& item) {
    return SearchItem::fromJson(item.toJson());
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
    const QString empty = await(writeBackup());
    EXPECT_EQ(ZipReader(empty).names(), QStringList());
    EXPECT_EQ(restoreFrom(readFile(empty)), QStringList{u"恢复成功"_s});

    // Nothing waits for these writes but the backup itself.
    detach(SiteRuleManage::update(SiteRule::fromJson({{"siteName", "站"}, {"siteId", "site"}})));
    detach(FavoriteManage::update(filledIn(book(1))));
    detach(HistoryManage::update(filledIn(book(2))));
    detach(SearchHistoryManage::addAndUpdateSearchKey({u"剑"_s, 5}));
    const QString path = await(writeBackup());
    EXPECT_TRUE(path.contains(QRegularExpression(R"(/Documents/qoru/backup/\d{4}-\d\d-\d\d\.zip$)"))) << path;
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(ZipReader(path).names(),
              (QStringList{"rule.json", "history.json", "favorite.json", "searchKeyWord.json"}));

    const Json before = library();
    for (const auto clear : {SiteRuleManage::clear, HistoryManage::clear, SearchHistoryManage::clear}) await(clear());
    EXPECT_EQ(restoreFrom(readFile(path)), QStringList{u"恢复成功"_s});
    EXPECT_EQ(library(), before);
}

TEST_F(BackupArchive, WhatAKilledBackupLeftIsNeitherTheNewestNorKept) {
    const QString path = await(writeBackup());
    // A kill between the two steps of replacing the archive leaves the new one beside it.
    const QString leftover = path + ".Ab12Cd";
    writeFile(leftover, readFile(path));
    EXPECT_EQ(await(newestBackup()), path);

    writeFile(QDir(backupFolder()).filePath("notes.txt"), "the user's");
    await(writeBackup());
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
    EXPECT_EQ(toasts, (QStringList{u"恢复历史失败!格式不正确"_s, u"恢复规则失败!格式不正确"_s,
                                   u"恢复失败!history.json, rule.json"_s}));
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));
}

TEST_F(BackupArchive, ATruncatedArchiveFailsWithItsReason) {
    const QStringList toasts = restoreFrom(packZip({{"rule.json", "{}"}}).chopped(30));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0].startsWith(u"恢复失败!"_s) && toasts[0].contains("picked.zip")) << toasts[0];
}

}  // namespace
}  // namespace qoru
