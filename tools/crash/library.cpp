#include "library.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <set>
#include <string>

#include "database/app_data_unique_mange.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "page/backup/backup_archive.h"
#include "utils/error.h"
#include "utils/json.h"
#include "utils/text.h"
#include "utils/toasts.h"
#include "utils/zip_archive.h"

namespace qoru::crash {
namespace {

constexpr int kShelfChapters = 30;
/// Of random text, so that a backup is not much smaller than the library.
constexpr int kDescriptionLength = 400;
/// Of the common CJK ideographs, from which random text is made.
constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr int kIdeographs = 0x5000;

/// The members of an array, or the values of an object: a backup keys rules by a name that depends on
/// which others there are.
std::set<std::string> elementsOf(const Json& json) {
    std::set<std::string> elements;
    for (const Json& element : json) elements.insert(element.dump());
    return elements;
}

QCoro::Task<QStringList> restoreProblems(QString path) {
    QStringList problems;
    std::vector<std::pair<QString, Json>> expected;
    try {
        const ZipReader archive(path);
        for (const ArchiveEntry& entry : archiveEntries()) {
            if (archive.contains(entry.name))
                expected.emplace_back(entry.name, jsonDecodeUtf8(archive.read(entry.name)));
        }
    } catch (const std::exception& error) {
        co_return QStringList{u"the backup %1 cannot be read: %2"_s.arg(path, errorText(error))};
    }

    const ToastLog toasts;
    co_await restoreBackup(path);
    if (toasts.messages != QStringList{u"恢复成功"_s}) {
        problems.append(u"restoring %1 says: %2"_s.arg(path, toasts.messages.join(u" / "_s)));
    }
    for (const auto& [name, json] : expected) {
        const auto entry = std::ranges::find(archiveEntries(), name, &ArchiveEntry::name);
        const std::set<std::string> stored = elementsOf(entry->stored());
        const auto missing =
            std::ranges::count_if(elementsOf(json), [&](const auto& element) { return !stored.contains(element); });
        if (missing > 0) {
            problems.append(u"after restoring %1, %2 of its %3 are missing"_s.arg(path).arg(missing).arg(name));
        }
    }
    co_return problems;
}

QString randomText(int seed, int length) {
    QRandomGenerator random(seed);
    QString text;
    for (int index = 0; index < length; ++index) text += QChar(kFirstIdeograph + random.bounded(kIdeographs));
    return text;
}

}  // namespace

SearchItem novel(const QString& site, int number, int chapterCount) {
    const QString url = u"/%1/%2"_s.arg(site).arg(number);
    SearchItem item(u"书%1"_s.arg(number), site, u"站"_s + site, SiteType::novel, url);
    QList<ChapterItem> chapters;
    for (int index = 0; index < chapterCount; ++index) {
        chapters.append({.name = u"第%1章 %2"_s.arg(index + 1).arg(site), .url = u"%1/%2.html"_s.arg(url).arg(index)});
    }
    item.chapters = ChapterList(chapters);
    item.chaptersCount = chapterCount;
    // Set, because a restore gives the fields that an archive lacks values of its own.
    item.lastReadTime = 1;
    item.updateTime = 1;
    item.switchNetworkAdapter = false;
    return item;
}

std::span<const ArchiveEntry> archiveEntries() {
    static const ArchiveEntry entries[] = {
        {u"rule.json"_s, SiteRuleManage::backup},
        {u"history.json"_s, HistoryManage::backup},
        {u"favorite.json"_s, FavoriteManage::backup},
        {u"searchKeyWord.json"_s, SearchHistoryManage::backup},
    };
    return entries;
}

QStringList sampleGroups() {
    return {u"在读"_s, u"读完"_s};
}

QCoro::Task<> fillLibrary(int size) {
    QList<SiteRule> rules;
    for (int number = 1; number <= size; ++number) {
        SiteRule rule{.siteName = u"站%1"_s.arg(number), .siteId = u"site-%1"_s.arg(number)};
        rule.host = u"https://%1.test"_s.arg(number);
        rule.siteType = SiteType::novel;
        rule.searchRule = SearchRule{.requestUrl = u"/search?q=$keyWord"_s, .list = u"li"_s, .title = u"a@text"_s};
        rules.append(rule);
    }
    co_await SiteRuleManage::updateAll(rules);
    for (const QString& group : sampleGroups()) co_await AppDataUniqueMange::addFavoriteGroup(group);
    for (int number = 1; number <= size; ++number) {
        SearchItem favorite = novel(u"shelf"_s, number, kShelfChapters);
        favorite.group = sampleGroups().at(number % 2);
        favorite.durChapterIndex = number % kShelfChapters;
        favorite.description = randomText(number, kDescriptionLength);
        co_await FavoriteManage::update(favorite);
        co_await HistoryManage::update(novel(u"read"_s, number, kShelfChapters));
        const SearchHistoryItem keyword{u"关键词%1"_s.arg(number), number};
        co_await SearchHistoryManage::addAndUpdateSearchKey(keyword);
    }
}

ToastLog::ToastLog() {
    connect(&Toasts::instance(), &Toasts::posted, this, [this](const QString& message) { messages.append(message); });
}

QStringList integrityProblems() {
    QStringList problems;
    try {
        SqliteConnection connection(DataBaseUtils::path());
        auto rows = connection.query("PRAGMA integrity_check");
        while (rows.next()) {
            if (rows.text(0) != u"ok") problems.append(u"integrity check: "_s + rows.text(0));
        }
    } catch (const std::exception& error) {
        problems.append(u"the database does not open: "_s + errorText(error));
    }
    return problems;
}

QCoro::Task<QStringList> strayFiles() {
    constexpr auto kEverything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    static const QRegularExpression kArchiveName(uR"(^\d{4}-\d\d-\d\d\.zip$)"_s);
    QStringList strays;
    const QFileInfo database(DataBaseUtils::path());
    const QStringList journal{database.fileName(), database.fileName() + u"-wal"_s, database.fileName() + u"-shm"_s};
    for (const QFileInfo& file : database.dir().entryInfoList(kEverything)) {
        if (!journal.contains(file.fileName())) strays.append(u"a stray file: "_s + file.filePath());
    }

    const auto newest = co_await newestBackup();
    if (newest && !kArchiveName.match(QFileInfo(*newest).fileName()).hasMatch()) {
        strays.append(u"the newest backup is "_s + *newest);
    }
    co_await writeBackup();
    for (QDirIterator files(backupFolder(), kEverything, QDirIterator::Subdirectories); files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        if (!kArchiveName.match(file.fileName()).hasMatch()) strays.append(u"a stray file: "_s + file.filePath());
    }
    co_return strays;
}

QCoro::Task<QStringList> backupProblems() {
    QStringList problems;
    const QFileInfoList archives = QDir(backupFolder()).entryInfoList({u"*.zip"_s}, QDir::Files, QDir::Name);
    if (archives.isEmpty()) problems.append(u"the backup folder holds no archive"_s);
    for (const QFileInfo& archive : archives) problems += co_await restoreProblems(archive.filePath());
    co_return problems;
}

}  // namespace qoru::crash
