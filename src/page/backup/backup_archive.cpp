#include "page/backup/backup_archive.h"

#include <QDate>
#include <QDirIterator>

#include <algorithm>

#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "platform/directories.h"
#include "utils/async.h"
#include "utils/cache_util.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/utils.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

struct BackupEntry {
    QStringView name;
    QStringView records;  ///< What the user calls them.
    BackupRecords (*backup)();
    QCoro::Task<Restored> (*restore)(const QByteArray& bytes);
};

constexpr BackupEntry kEntries[] = {
    {u"rule.json", u"规则", SiteRuleManage::backup, SiteRuleManage::restore},
    {u"history.json", u"历史记录", HistoryManage::backup, HistoryManage::restore},
    {u"favorite.json", u"收藏", FavoriteManage::backup, FavoriteManage::restore},
    {u"searchKeyWord.json", u"搜索记录", SearchHistoryManage::backup, SearchHistoryManage::restore},
};

const BackupEntry& entryNamed(QStringView name) {
    return *std::ranges::find(kEntries, name, &BackupEntry::name);
}

/// An archive is replaced through a whole copy of the new one beside it, which a kill at the wrong moment
/// leaves under the archive's name and a random suffix of six characters.
void removeLeftoversOf(const QString& archive) {
    QDir folder = QFileInfo(archive).dir();
    for (const QString& name : folder.entryList({QFileInfo(archive).fileName() + u".??????"_s}, QDir::Files)) {
        folder.remove(name);
    }
}

WrittenBackup writeArchive() {
    WrittenBackup written;
    QList<ZipEntry> entries;
    for (const BackupEntry& entry : kEntries) {
        const BackupRecords records = entry.backup();
        if (!records.json.empty()) entries.append({entry.name.toString(), jsonEncodeUtf8(records.json)});
        if (records.unreadable > 0) written.leftOut.append({entry.name.toString(), records.unreadable});
    }
    written.path = backupFolder() + QDate::currentDate().toString(Qt::ISODate) + u".zip"_s;
    writeFile(written.path, packZip(entries), FileAccess::ownerOnly);
    removeLeftoversOf(written.path);
    for (const auto& [name, count] : std::as_const(written.leftOut)) {
        logLine(u"[backup] %1 damaged records left out of %2"_s.arg(count).arg(name));
    }
    return written;
}

/// What restoring one entry of the archive came to.
struct RestoredEntry {
    const BackupEntry* entry;
    QString name;  ///< As the archive spells it.
    Restored restored;
};

/// An archive holds no more than the entries that are restored, each unpacked to at most its bound, and
/// an archive that stores them without packing is their sum.
constexpr qint64 kMaxArchiveBytes = kMaxZipEntryBytes * qint64(std::size(kEntries));

/// Each entry of the four kinds is unpacked and restored by itself: one that cannot be unpacked or read
/// is refused with its reason, and the others are still restored.
QCoro::Task<QList<RestoredEntry>> restoreEntries(QString path) {
    const auto open = [path] {
        requireRegularFile(path, kMaxArchiveBytes);
        return std::make_shared<const ZipReader>(path);
    };
    const auto archive = co_await runInPool(open);
    QStringList names = archive->names();
    names.removeDuplicates();

    QList<RestoredEntry> report;
    for (const QString& name : std::as_const(names)) {
        const auto* const entry = std::ranges::find(kEntries, QStringView(name), &BackupEntry::name);
        if (entry == std::end(kEntries)) continue;
        const auto unpack = [archive, name] { return archive->read(name); };
        RestoredEntry restored{entry, name, {}};
        try {
            const QByteArray bytes = co_await runInPool(unpack);
            restored.restored = co_await entry->restore(bytes);
        } catch (const Error& error) {
            logLine(u"[restore] %1: %2"_s.arg(name, errorText(error)));
            restored.restored.refusal = errorText(error);
        }
        report.append(std::move(restored));
    }
    co_return report;
}

/// The refused records of one entry that the message lists by name; the rest are counted.
constexpr qsizetype kListedRecords = 5;

/// One message for the whole restore, which the user reads at the end: how much was refused, by kind,
/// then each refused entry and record on a line of its own, with its reason.
QString restoreMessage(const QList<RestoredEntry>& report) {
    qsizetype stored = 0;
    qsizetype refusedEntries = 0;
    QStringList counts;
    QStringList lines;
    for (const RestoredEntry& entry : report) {
        const Restored& restored = entry.restored;
        stored += restored.count;
        if (restored.refusal) {
            ++refusedEntries;
            lines.append(u"%1(%2)"_s.arg(*restored.refusal, entry.name));
        }
        const QStringList& records = restored.refusedRecords;
        if (records.isEmpty()) continue;
        counts.append(u"%1 条%2"_s.arg(records.size()).arg(entry.entry->records));
        for (const QString& record : records.first(std::min(records.size(), kListedRecords))) {
            lines.append(u"%1(%2)"_s.arg(record, entry.name));
        }
        if (records.size() > kListedRecords) {
            lines.append(u"……另有 %1 条%2未能恢复(%3)"_s.arg(records.size() - kListedRecords)
                             .arg(entry.entry->records, entry.name));
        }
    }
    if (refusedEntries > 0) counts.prepend(u"%1 项"_s.arg(refusedEntries));
    if (lines.isEmpty()) return stored > 0 ? u"恢复成功"_s : u"恢复失败!备份里没有可以恢复的内容"_s;
    lines.prepend(stored > 0 ? u"恢复完成,%1未能恢复:"_s.arg(counts.join(u"、")) : u"恢复失败!"_s);
    return lines.join(u'\n');
}

std::optional<QString> findNewest() {
    const QString folder = backupFolder();
    if (!QDir().mkpath(folder)) throw FileError(u"无法创建 "_s + folder);

    std::optional<QFileInfo> newest;
    for (QDirIterator files(folder, {u"*.zip"_s}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        if (!newest || file.lastModified() > newest->lastModified()) newest = file;
    }
    return newest ? std::optional(newest->filePath()) : std::nullopt;
}

}  // namespace

QString WrittenBackup::message() const {
    if (leftOut.isEmpty()) return u"备份成功"_s;
    QStringList counts;
    for (const auto& [name, count] : leftOut) counts.append(u"%1 条%2"_s.arg(count).arg(entryNamed(name).records));
    return u"备份完成，但有 %1已损坏，没有备份"_s.arg(counts.join(u"、"));
}

QString backupFolder() {
    return CacheUtil({}, true).cacheDir();
}

QCoro::Task<WrittenBackup> writeBackup() {
    // What the user did a moment ago belongs in the backup.
    const auto nothing = [] { return true; };
    co_await DataBaseUtils::database().afterWrites(nothing);
    co_return co_await runInPool(writeArchive);
}

QCoro::Task<> restoreBackup(QString path) {
    try {
        Utils::toast(restoreMessage(co_await restoreEntries(path)));
    } catch (const std::exception& error) {
        logLine(u"错误:"_s + errorText(error));
        Utils::toast(u"恢复失败!"_s + errorText(error));
    }
}

QCoro::Task<std::optional<QString>> newestBackup() {
    return runInPool(findNewest);
}

QCoro::Task<QString> copyForSharing(const QString& path) {
    return runInPool([path] {
        const QDir folder(shareDirectory());
        writeFile(folder.filePath(QFileInfo(path).fileName()), readFile(path), FileAccess::ownerOnly);
        return folder.path();
    });
}

}  // namespace qoru
