/*
 * Writes backups of the library and restores them, comparing the stored records and the exact
 * toasts. `restoreFrom` puts an archive's bytes into a file, restores it and returns the messages,
 * while `library` takes a picture of the four collections. Most faults are made on purpose: in the
 * database before a backup, or in the archive before a restore. The rule behind the tests is that
 * one bad record or entry is named and left out, and the others still get through.
 */
#include "page/backup/backup_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <sys/stat.h>

#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "model/field_bounds.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

// The four collections in one value, so that two states of the library can be compared at once.
Json library() {
    return {SiteRuleManage::backup().json, HistoryManage::backup().json, FavoriteManage::backup().json,
            SearchHistoryManage::backup().json};
}

/// The toasts of restoring from a file with these bytes.
QStringList restoreFrom(const QByteArray& archive) {
    const QString path = QDir::home().filePath("picked.zip");
    writeFile(path, archive);
    // Created just before the restore, so it collects that restore's messages.
    const ToastSpy toasts;
    await(restoreBackup(path));
    return toasts.messages;
}

using BackupArchive = LibraryTest;

TEST_F(BackupArchive, BringsTheWholeLibraryBack) {
    const QString empty = await(writeBackup()).path;
    // An empty library gives a valid archive without entries, and restoring that is told as a
    // failure.
    EXPECT_EQ(ZipReader(empty).names(), QStringList());
    EXPECT_EQ(restoreFrom(readFile(empty)), QStringList{u"恢复失败!备份里没有可以恢复的内容"_s});

    // Nothing waits for these writes but the backup itself. Neither book has been read, nor has its
    // chapter list been refreshed, and a restore must not make it so.
    detach(SiteRuleManage::update(SiteRule::fromJson({{"siteName", "站"}, {"siteId", "site"}})));
    detach(FavoriteManage::update(book(1)));
    detach(HistoryManage::update(book(2)));
    detach(SearchHistoryManage::addAndUpdateSearchKey({u"剑"_s, 5}));
    const QString path = await(writeBackup()).path;
    // The name holds the date alone, so a second backup on the same day replaces the first.
    EXPECT_TRUE(path.contains(QRegularExpression(R"(/Documents/qoru/backup/\d{4}-\d\d-\d\d\.zip$)"))) << path;
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(ZipReader(path).names(),
              (QStringList{"rule.json", "history.json", "favorite.json", "searchKeyWord.json"}));

    const Json before = library();
    // Emptied first, as otherwise the comparison below would hold without any restore.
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
    // A connection of its own changes the stored bytes behind the managers' backs.
    SqliteConnection library(DataBaseUtils::path());
    // Each of the three updates spoils something else: a whole record, the end of a record, and a
    // chapter list while its favorite's record stays intact.
    library.run("UPDATE SiteRule SET record = x'00' WHERE recordId = ?",
                SiteRule::fromJson({{"siteId", "a"}}).recordId());
    library.run("UPDATE FavoriteItem SET record = substr(record, 1, 40) WHERE recordId = ?",
                FavoriteItem::idOf(book(1)));
    library.run(
        "UPDATE ChapterList SET chapters = x'80' WHERE hash = (SELECT chapterList FROM FavoriteItem WHERE "
        "recordId = ?)",
        FavoriteItem::idOf(book(2)));

    const WrittenBackup written = await(writeBackup());
    // The favorite with the cut record and the one with the spoilt chapter list make two; the rule
    // makes one.
    EXPECT_EQ(written.message(), u"备份完成，但有 1 条规则、2 条收藏已损坏，没有备份"_s);
    const ZipReader archive(written.path);
    const Json rules = jsonDecodeUtf8(archive.read("rule.json"));
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules.front().at("siteId"), "b");
    EXPECT_EQ(jsonDecodeUtf8(archive.read("favorite.json")), Json::array({whole.toJson()}));
    // The history entry of the first book is still there, though the favorite of the same book is
    // damaged.
    EXPECT_EQ(jsonDecodeUtf8(archive.read("history.json")).size(), 1);
}

TEST_F(BackupArchive, WhatAKilledBackupLeftIsNeitherTheNewestNorKept) {
    const QString path = await(writeBackup()).path;
    // A kill between the two steps of replacing the archive leaves the new one beside it.
    const QString leftover = path + ".Ab12Cd";
    // Written after the real archive, with a name that begins with the archive's own, so the name
    // has to be matched to its end.
    writeFile(leftover, readFile(path));
    EXPECT_EQ(await(newestBackup()), path);

    // The folder may also hold files of the user, and the cleaning up must spare them.
    writeFile(QDir(backupFolder()).filePath("notes.txt"), "the user's");
    EXPECT_EQ(await(writeBackup()).path, path);
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), (QStringList{QFileInfo(path).fileName(), "notes.txt"}));
}

TEST_F(BackupArchive, ABadEntryIsNamedAndTheOthersAreRestored) {
    // The history should be an array and the rules an object, so here both have the wrong shape.
    // "Rule.json" differs in case and is passed over without a message.
    const QStringList toasts = restoreFrom(packZip({
        {"history.json", "{}"},
        {"Rule.json", "not looked at"},
        {"favorite.json", jsonEncodeUtf8(Json::array({book(1).toJson()}))},
        {"rule.json", "[]"},
    }));
    // The messages come in the order of the archive's entries.
    EXPECT_EQ(toasts, QStringList{u"恢复完成,2 项未能恢复:\n"
                                  u"恢复历史失败!格式不正确(history.json)\n"
                                  u"恢复规则失败!格式不正确(rule.json)"_s});
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));

    // The same sort of fault, but with nothing else restored the toast speaks of failure, not of a
    // partial success.
    EXPECT_EQ(restoreFrom(packZip({{"searchKeyWord.json", "[1]"}})),
              QStringList{u"恢复失败!\n恢复搜索记录失败!第 1 条:类型不正确(number)(searchKeyWord.json)"_s})
        << "nothing was restored";
}

/// The archive with a field of the first record of its directory replaced.
template <typename Value>
QByteArray withDirectoryField(QByteArray archive, qsizetype offset, Value value) {
    // The signature marks a record of the central directory, and the first one belongs to
    // favorite.json. The type of the value sets how many bytes are overwritten. The header in
    // front of the entry's data keeps the true values.
    qToLittleEndian(value, archive.data() + archive.indexOf("PK\x01\x02") + offset);
    return archive;
}

TEST_F(BackupArchive, AnEntryThatCannotBeUnpackedIsRefusedAndTheLaterOnesRestored) {
    // Offsets from the record's signature, as the ZIP format lays them down.
    constexpr qsizetype kFlags = 8;
    constexpr qsizetype kChecksum = 16;
    constexpr qsizetype kSize = 24;
    const QByteArray archive = packZip({
        {"favorite.json", jsonEncodeUtf8(Json::array({book(1).toJson()}))},
        {"rule.json", jsonEncodeUtf8(SiteRuleManage::keyedByName({SiteRule::fromJson({{"siteId", "a"}})}))},
        {"history.json", jsonEncodeUtf8(Json::array({book(2).toJson()}))},
    });
    // The lowest bit of the flags marks an encrypted entry. The last size, 600 << 20, is 600 MiB
    // and still fits into the 32-bit field.
    const struct {
        const char* fault;
        QByteArray archive;
    } cases[] = {
        {"a wrong checksum", withDirectoryField<quint32>(archive, kChecksum, 1)},
        {"the flag of encryption", withDirectoryField<quint16>(archive, kFlags, 1)},
        {"a size that lies", withDirectoryField<quint32>(archive, kSize, 10)},
        {"a size over the bound", withDirectoryField<quint32>(archive, kSize, 600 << 20)},
    };
    for (const auto& c : cases) {
        // Rules and history are emptied for each case, or the records from the case before would
        // satisfy the checks. Favorites need no clearing, as none may ever be restored here.
        await(SiteRuleManage::clear());
        await(HistoryManage::clear());
        const QStringList toasts = restoreFrom(c.archive);
        ASSERT_EQ(toasts.size(), 1) << c.fault;
        // Only the start and the end of the toast are compared, because the reason between them
        // differs from case to case.
        EXPECT_TRUE(toasts[0].startsWith(u"恢复完成,1 项未能恢复:\n无法解压 favorite.json"_s)) << c.fault << toasts[0];
        EXPECT_TRUE(toasts[0].endsWith(u"(favorite.json)"_s)) << c.fault << toasts[0];
        EXPECT_FALSE(FavoriteManage::isFavorite(book(1))) << c.fault;
        EXPECT_TRUE(await(SiteRuleManage::findSiteRuleWithId("a"))) << c.fault;
        EXPECT_TRUE(HistoryManage::collection().contains(HistoryItem::idOf(book(2)))) << c.fault;
    }
}

TEST_F(BackupArchive, EachBadRecordIsRefusedByItselfAndCountedByKind) {
    SearchItem longName = book(3);
    // One character over the bound: 4097 where 4096 are allowed. The chapter's address below is
    // likewise one over, 65537 for 65536.
    longName.name = QString(kMaxLineFieldLength + 1, u'长');
    Json longChapter = book(4).toJson();
    longChapter["chapters"][1]["url"] = std::string(kMaxLongFieldLength + 1, 'u');
    Json timeless = book(5).toJson();
    // A missing time is no fault, so this record must be restored.
    timeless.erase("createTime");
    // Rules are stored under a key, and the message names the bad one by it, here "乙1".
    const Json rules = {{"甲0", SiteRule::fromJson({{"siteId", "a"}}).toJson()},
                        {"乙1", {{"siteId", "b"}, {"siteName", std::string(kMaxLineFieldLength + 1, 'n')}}}};

    const QStringList toasts = restoreFrom(packZip({
        {"favorite.json", jsonEncodeUtf8(Json::array({book(1).toJson(), 7, longName.toJson(), longChapter}))},
        {"history.json", jsonEncodeUtf8(Json::array({timeless, nullptr, "text"}))},
        {"rule.json", jsonEncodeUtf8(rules)},
        {"searchKeyWord.json", jsonEncodeUtf8(Json::array({{{"keyWord", "剑"}, {"time", 5}}}))},
    }));
    // Of the four favorites three are bad. In the history the null is passed over without being
    // counted, but it keeps its place, so the text after it is still the third record.
    EXPECT_EQ(toasts, QStringList{u"恢复完成,3 条收藏、1 条历史记录、1 条规则未能恢复:\n"
                                  u"恢复收藏失败!第 2 条:类型不正确(number)(favorite.json)\n"
                                  u"恢复收藏失败!第 3 条《长长长长长长长长长长长长长长长长长长长长…》:"
                                  u"name 过长(4097 个字符，最多 4096 个)(favorite.json)\n"
                                  u"恢复收藏失败!第 4 条《书4》:chapters.url 过长(65537 个字符，最多 65536 个)"
                                  u"(favorite.json)\n"
                                  u"恢复历史失败!第 3 条:类型不正确(string)(history.json)\n"
                                  u"恢复规则失败!乙1:siteName 过长(4097 个字符，最多 4096 个)(rule.json)"_s});
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));
    // Of the four favorites offered, only the good one has arrived.
    EXPECT_EQ(FavoriteManage::collection().ids().size(), 1);
    EXPECT_TRUE(await(SiteRuleManage::findSiteRuleWithId("a")));
    EXPECT_FALSE(await(SiteRuleManage::findSiteRuleWithId("b")));
    EXPECT_EQ(SearchHistoryManage::collection().ids().size(), 1);

    // Absent stays absent: the restore does not make the entry new.
    const auto entry = HistoryManage::collection().get(HistoryItem::idOf(book(5)));
    // Checked in the restored entry and again in a new backup, so the gap also survives the way
    // out.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->searchItem->createTime, std::nullopt);
    EXPECT_FALSE(HistoryManage::backup().json.at(0).contains("createTime"));
}

TEST_F(BackupArchive, ManyBadRecordsAreCountedAndTheFirstNamed) {
    const QStringList toasts = restoreFrom(packZip({
        {"favorite.json", jsonEncodeUtf8(Json::array({book(1).toJson(), 1, 2, 3, 4, 5, 6, 7}))},
    }));
    ASSERT_EQ(toasts.size(), 1);
    // All seven bad records are counted, five are named, and the last line sums up the other two.
    EXPECT_TRUE(toasts[0].startsWith(u"恢复完成,7 条收藏未能恢复:\n"_s)) << toasts[0];
    EXPECT_TRUE(toasts[0].endsWith(u"\n……另有 2 条收藏未能恢复(favorite.json)"_s)) << toasts[0];
    // The heading, five named records and the closing line make seven lines, and so six line
    // breaks.
    EXPECT_EQ(toasts[0].count(u'\n'), 6) << toasts[0];
}

// Names in the wrong case, unknown files, empty collections and null records all count as nothing
// to restore, not as damage, so no entry is blamed.
TEST_F(BackupArchive, AnArchiveWithNothingToRestoreSaysSo) {
    const QList<ZipEntry> archives[] = {
        {},
        {{"Rule.json", "{}"}, {"HISTORY.JSON", "[]"}, {"notes.txt", "the user's"}},
        {{"favorite.json", "[]"}, {"rule.json", "{}"}, {"history.json", "[null]"}},
    };
    for (const QList<ZipEntry>& entries : archives) {
        EXPECT_EQ(restoreFrom(packZip(entries)), QStringList{u"恢复失败!备份里没有可以恢复的内容"_s}) << entries.size();
    }
}

TEST_F(BackupArchive, ATruncatedArchiveFailsWithItsReason) {
    // The record that ends a ZIP archive takes at least 22 bytes, so cutting off 30 removes it.
    // The archive as a whole cannot be opened then, and the message names the file instead of an
    // entry.
    const QStringList toasts = restoreFrom(packZip({{"rule.json", "{}"}}).chopped(30));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0].startsWith(u"恢复失败!"_s) && toasts[0].contains("picked.zip")) << toasts[0];
}

// Opening a pipe that has no writer would block, and /dev/zero has no end, so the kind of file has
// to be checked before reading.
TEST_F(BackupArchive, APickedPipeOrDeviceIsRefusedUnread) {
    const QString pipe = QDir::home().filePath("pipe.zip");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = QDir::home().filePath("zero.zip");
    // A symbolic link, so the check must look at what it points to.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {pipe, device}) {
        const ToastSpy toasts;
        // Called directly, as `restoreFrom` would first write to the path.
        await(restoreBackup(path));
        EXPECT_THAT(toasts.messages, testing::ElementsAre(u"恢复失败!无法读取 %1: 这不是普通文件"_s.arg(path)));
    }
}

}  // namespace
}  // namespace qoru
