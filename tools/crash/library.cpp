/*
 * Builds a sample library, flattens whatever the open database holds into a map from kind and id
 * to JSON, and compares such maps to find damage. fillLibrary stores records built from their
 * number, and sampleProblems builds the same records again to judge what was stored.
 * libraryProblems compares two snapshots, one of which may have passed through writeLibrary and
 * back. The file checks look at the database, the folder around it and the backup archives, which
 * are restored into libraries of their own. All of this shares the one database behind
 * DataBaseUtils, so that has to be open, and backupProblems closes and reopens it.
 */
#include "library.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <set>
#include <string>

#include "database/app_data_unique_mange.h"
#include "database/book_mark_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/novel_content_fulter_manage.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "model/app_data_unique.h"
#include "model/book_mark.h"
#include "model/cache_data_item.h"
#include "model/novel_content_filter.h"
#include "model/record_json.h"
#include "page/backup/backup_archive.h"
#include "page/local_improt/local_book.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/text.h"
#include "utils/toasts.h"
#include "utils/zip_archive.h"

namespace qoru::crash {
namespace {

// Also the modulus for a favorite's current chapter, which so stays between 0 and 29, within the
// chapter list.
constexpr int kShelfChapters = 30;
// An upper bound: fillLibrary and sampleProblems both take the smaller of this and the size, so a
// size of 2 gives two bookmarked books.
constexpr int kBookmarkedBooks = 3;
/// Of random text, so that a backup is not much smaller than the library.
constexpr int kDescriptionLength = 400;
/// Of the common CJK ideographs, from which random text is made.
constexpr char16_t kFirstIdeograph = 0x4E00;
// The last character drawn is 0x4E00 + 0x4FFF = 0x9DFF, still below the surrogates, so one QChar
// holds each character and no half pair can arise.
constexpr int kIdeographs = 0x5000;

/// Every field, nested records and chapter lists included; absent ones as null.
template <typename Value>
Json everyField(const Value& value) {
    // The order of the branches matters, as the first that fits is taken. What fits none of the
    // first four is walked as a range, so a type that cannot be iterated fails to compile here
    // rather than being left out.
    if constexpr (detail::Plain<Value>) {
        return value;
    } else if constexpr (std::is_enum_v<Value>) {
        return qint64(value);
    } else if constexpr (requires { value.has_value(); }) {
        // An empty optional becomes null but keeps its key in the enclosing object. Two records of
        // one type so have the same members, and a value that got lost shows as a difference.
        return value ? everyField(*value) : Json();
    } else if constexpr (Record<Value>) {
        Json object = Json::object();
        forEachProperty<Value>([&](const auto& property) {
            // Properties that are not plain data members, such as those backed by a member
            // function, have no field to read and are skipped.
            if constexpr (std::is_member_object_pointer_v<decltype(property.member)>) {
                jsonAppendMember(object, std::string(property.name), everyField(value.*property.member));
            }
        });
        return object;
    } else {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(everyField(element));
        return array;
    }
}

/// A favorite or a history entry is its item.
template <typename T>
void readKind(Library& library, const QString& kind) {
    for (const T& record : DataBaseUtils::database().collection<T>().all()) {
        // The key is the outer record's id in both cases, but for a type with a searchItem only
        // that item becomes the value. The JSON then has the same form as what archivedLibrary
        // makes of a backup.
        if constexpr (requires { record.searchItem; }) {
            library[{kind, record.recordId()}] = everyField(record.searchItem);
        } else {
            library[{kind, record.recordId()}] = everyField(record);
        }
    }
}

/// For the messages: what the user would call the record.
QString nameOf(const Json& record) {
    // The first key that reads as text wins. "name" stands before "siteName" because a novel has
    // both and should go by its own title.
    for (const char* key : {"name", "siteName", "keyWord", "searchUrl", "siteId", "src"}) {
        if (const auto text = jsonAs<QString>(jsonMember(record, key))) return *text;
    }
    return {};
}

/// The members of an array, or the values of an object: a backup keys rules by a name that depends on
/// which others there are.
QStringList elementsOf(const Json& json) {
    QStringList elements;
    // Records are compared as dumped text from here on, and sorting makes the order in which they
    // were held irrelevant.
    for (const Json& element : json) elements.append(QString::fromStdString(element.dump()));
    std::ranges::sort(elements);
    return elements;
}

/// Restores the archive into the library that is open, which is empty, and names what it holds otherwise.
QCoro::Task<QStringList> restoreProblems(QString path) {
    // What the archive holds, by entry name. An entry that the archive lacks stays out of the map
    // and later counts as an empty list, so the library must then hold nothing of it either.
    std::map<QString, Json> expected;
    try {
        const ZipReader archive(path);
        for (const ArchiveEntry& entry : archiveEntries()) {
            if (archive.contains(entry.name)) expected[entry.name] = jsonDecodeUtf8(archive.read(entry.name));
        }
    } catch (const std::exception& error) {
        co_return QStringList{u"the backup %1 cannot be read: %2"_s.arg(path, errorText(error))};
    }

    QStringList problems;
    // Has to exist before the restore starts, as it collects only what is posted while it is
    // connected.
    const ToastLog toasts;
    co_await restoreBackup(path);
    // Exactly one toast, the one for success, is accepted. No toast, another one, or a second
    // beside it is reported with all the texts joined.
    if (toasts.messages != QStringList{u"恢复成功"_s}) {
        problems.append(u"restoring %1 says: %2"_s.arg(path, toasts.messages.join(u" / "_s)));
    }
    for (const ArchiveEntry& entry : archiveEntries()) {
        const QStringList held = elementsOf(expected.contains(entry.name) ? expected[entry.name] : Json::array());
        // Reads the library that is open at this moment, which is the restored one.
        const QStringList restored = elementsOf(entry.stored());
        const auto missing = std::ranges::count_if(held, [&](const QString& one) { return !restored.contains(one); });
        const auto foreign = std::ranges::count_if(restored, [&](const QString& one) { return !held.contains(one); });
        // The sizes are compared as well because contains ignores how often a record occurs: with
        // one record held twice and restored once, missing and foreign are both 0, but the sizes
        // are 2 and 1.
        if (missing > 0 || foreign > 0 || held.size() != restored.size()) {
            problems.append(
                u"restoring %1 gives %2 records of %3 where it holds %4: %5 of them are not as held, "
                "%6 are not held"_s.arg(path)
                    .arg(restored.size())
                    .arg(entry.name)
                    .arg(held.size())
                    .arg(missing)
                    .arg(foreign));
        }
    }
    // If the archive has no such entry, the lookup adds a null, and iterating over null runs no
    // round.
    for (const Json& favorite : expected[u"favorite.json"_s]) {
        // One text can name several groups: "a|b" is checked as a and b. An empty text splits into
        // one empty part, which the next condition skips.
        for (const QString& group : jsonAs<QString>(jsonMember(favorite, "group")).value_or(QString()).split(u'|')) {
            if (!group.isEmpty() && !AppDataUniqueMange::groupModel().groups.contains(group)) {
                problems.append(u"restoring %1 leaves out the group %2"_s.arg(path, group));
            }
        }
    }
    co_return problems;
}

// The same seed and length give the same text every time. sampleProblems depends on that when it
// builds a favorite anew to compare its description.
QString randomText(int seed, int length) {
    QRandomGenerator random(seed);
    QString text;
    for (int index = 0; index < length; ++index) text += QChar(kFirstIdeograph + random.bounded(kIdeographs));
    return text;
}

}  // namespace

// The result follows from the arguments alone. Names count from 1 and addresses from 0:
// novel("shelf", 2, 30) has the url "/shelf/2" and chapters from "/shelf/2/0.html", named as
// chapter 1, to "/shelf/2/29.html", named as chapter 30.
SearchItem novel(const QString& site, int number, int chapterCount) {
    const QString url = u"/%1/%2"_s.arg(site).arg(number);
    SearchItem item(u"书%1"_s.arg(number), site, u"站"_s + site, SiteType::novel, url);
    QList<ChapterItem> chapters;
    for (int index = 0; index < chapterCount; ++index) {
        chapters.append({.name = u"第%1章 %2"_s.arg(index + 1).arg(site), .url = u"%1/%2.html"_s.arg(url).arg(index)});
    }
    item.chapters = ChapterList(chapters);
    item.chaptersCount = chapterCount;
    return item;
}

// The kind names given here are half of each key. sampleProblems and archivedLibrary spell the
// same names, so a change to one has to be made in all three, or records would count as missing.
Library readLibrary() {
    Library library;
    readKind<SiteRule>(library, u"rule"_s);
    readKind<FavoriteItem>(library, u"favorite"_s);
    readKind<HistoryItem>(library, u"history"_s);
    readKind<SearchHistoryItem>(library, u"keyword"_s);
    readKind<AppDataUnique>(library, u"settings"_s);
    readKind<CacheDataItem>(library, u"cache"_s);
    readKind<BookMarkDataItem>(library, u"bookmark"_s);
    readKind<NovelContentFilter>(library, u"filter"_s);
    return library;
}

QString preparedLibraryPath() {
    return QDir::home().filePath(u"prepared-library.json"_s);
}

void writeLibrary(const Library& library, const QString& path) {
    Json records = Json::array();
    // Each record is written as an array of kind, id and JSON, since the pair that forms the key
    // cannot be the name of a JSON member.
    for (const auto& [key, record] : library) records.push_back(Json::array({key.first, key.second, record}));
    writeFile(path, jsonEncodeUtf8(records));
}

Library readLibrary(const QString& path) {
    Library library;
    for (const Json& record : jsonDecodeUtf8(readFile(path))) {
        // An array with fewer than three elements makes at() throw, so a damaged file is not taken
        // for a smaller library.
        library[{record.at(0).get<QString>(), record.at(1).get<qint64>()}] = record.at(2);
    }
    return library;
}

QString siteOf(const Json& record) {
    return jsonAs<QString>(jsonMember(record, "siteId")).value_or(QString());
}

// Works in two passes: the first finds prepared records that are gone or changed, the second finds
// records that only the present library has. The leeway is asked about the prepared record in the
// first and about the present one in the second.
QStringList libraryProblems(const Library& prepared, const Library& now,
                            const std::function<Leeway(const QString& kind, const Json& record)>& leeway) {
    QStringList problems;
    const auto describe = [](const auto& key, const Json& record) {
        return u"%1 %2 (%3)"_s.arg(key.first).arg(key.second).arg(nameOf(record));
    };
    for (const auto& [key, record] : prepared) {
        const Leeway allowed = leeway(key.first, record);
        if (allowed.whole) continue;
        const auto found = now.find(key);
        if (found == now.end()) {
            problems.append(describe(key, record) + u" is gone"_s);
            continue;
        }
        QStringList changed;
        // Walks the members of the prepared record. When both libraries come from readLibrary,
        // absent fields are there as null on both sides, so a field that was filled in since is
        // noticed too.
        for (const auto& [member, value] : record.items()) {
            const QString name = QString::fromStdString(member);
            if (!allowed.keys.contains(name) && jsonMember(found->second, member) != value) changed.append(name);
        }
        if (!changed.isEmpty()) problems.append(describe(key, record) + u" has another "_s + changed.join(u", "_s));
    }
    for (const auto& [key, record] : now) {
        if (!prepared.contains(key) && !leeway(key.first, record).whole) {
            problems.append(describe(key, record) + u" was never stored"_s);
        }
    }
    return problems;
}

// The table is static, so the span stays valid after the return. It holds functions rather than
// values: each call of stored() asks the managers anew, and the answer depends on which library is
// open then.
std::span<const ArchiveEntry> archiveEntries() {
    static const ArchiveEntry entries[] = {
        {u"rule.json"_s, [] { return SiteRuleManage::backup().json; }},
        {u"history.json"_s, [] { return HistoryManage::backup().json; }},
        {u"favorite.json"_s, [] { return FavoriteManage::backup().json; }},
        {u"searchKeyWord.json"_s, [] { return SearchHistoryManage::backup().json; }},
    };
    return entries;
}

// sampleFavorite picks from this list by number % 2, so it needs at least two groups.
QStringList sampleGroups() {
    return {u"在读"_s, u"读完"_s};
}

namespace {

// Like the other sample functions, this depends on its argument alone, because fillLibrary and
// sampleProblems each call it and must get equal records. A value taken from the clock or from
// chance would be reported as a difference, unless kStampedMembers names its member.
SiteRule sampleRule(int number) {
    SiteRule rule{.siteName = u"站%1"_s.arg(number), .siteId = u"site-%1"_s.arg(number)};
    rule.host = u"https://%1.test"_s.arg(number);
    rule.siteType = SiteType::novel;
    rule.searchRule = SearchRule{.requestUrl = u"/search?q=$keyWord"_s, .list = u"li"_s, .title = u"a@text"_s};
    return rule;
}

SearchItem sampleFavorite(int number) {
    SearchItem favorite = novel(u"shelf"_s, number, kShelfChapters);
    favorite.group = sampleGroups().at(number % 2);
    // Number 31 gives chapter index 1 and the second group; number 30 gives chapter index 0 and
    // the first.
    favorite.durChapterIndex = number % kShelfChapters;
    favorite.description = randomText(number, kDescriptionLength);
    return favorite;
}

SearchItem sampleReading(int number) {
    // Another site than that of the favorites, so "/read/1" and "/shelf/1" are different books and
    // a change to one cannot pass for a change to the other.
    return novel(u"read"_s, number, kShelfChapters);
}

SearchHistoryItem sampleKeyword(int number) {
    return {u"关键词%1"_s.arg(number), number};
}

BookMarkItem sampleBookmark(int number) {
    return {.chapterIndex = number, .page = 2, .desc = u"第%1章"_s.arg(number), .text = u"书签"_s};
}

NovelContentFilter sampleFilter() {
    // The time is fixed, since addTime is not among kStampedMembers and is therefore compared.
    return {.src = u"请收藏本站"_s, .to = QString(), .addTime = 1, .enable = true};
}

QString sampleBookPath() {
    return QDir::home().filePath(u"shelf/藏书.txt"_s);
}

/// Set when a record is stored, or new with every copy of an item.
const std::set<std::string> kStampedMembers{"searchId",     "createTime", "updateTime",
                                            "lastReadTime", "time",       "modifiedTime"};

}  // namespace

QCoro::Task<> fillLibrary(int size) {
    QList<SiteRule> rules;
    for (int number = 1; number <= size; ++number) rules.append(sampleRule(number));
    co_await SiteRuleManage::updateAll(rules);
    for (const QString& group : sampleGroups()) co_await AppDataUniqueMange::addFavoriteGroup(group);
    for (int number = 1; number <= size; ++number) {
        co_await FavoriteManage::update(sampleFavorite(number));
        co_await HistoryManage::update(sampleReading(number));
        const SearchHistoryItem keyword = sampleKeyword(number);
        co_await SearchHistoryManage::addAndUpdateSearchKey(keyword);
    }
    // The bookmarks belong to the first novels of the shelf, with the same site, number and
    // chapters as the favorites stored above.
    for (int number = 1; number <= std::min(size, kBookmarkedBooks); ++number) {
        co_await BookMarkDataItemManage::add(novel(u"shelf"_s, number, kShelfChapters), sampleBookmark(number));
    }
    co_await NovelContentFulterManage::update(sampleFilter());

    // Two chapter headings, which is where the chaptersCount of 2 that sampleProblems expects
    // comes from.
    writeFile(sampleBookPath(), u"第1章 起\n　　开头。\n第2章 承\n　　接着。\n"_s.toUtf8());
    co_await storeLocalBook(co_await readLocalBook(sampleBookPath(), u"txt"_s));
}

// Looks up each expected record under an id computed from the rebuilt sample, so it needs nothing
// but the map it is given. Records beyond the sample are not reported; libraryProblems does that
// against a prepared library.
QStringList sampleProblems(int size, const Library& library, const QStringList& kinds) {
    QStringList problems;
    const auto expect = [&](const QString& kind, qint64 id, const QString& name, const Json& expected) {
        // An empty list of kinds means all of them.
        if (!kinds.isEmpty() && !kinds.contains(kind)) return;
        const auto found = library.find({kind, id});
        if (found == library.end()) {
            problems.append(u"the sample's %1 %2 is missing"_s.arg(kind, name));
            return;
        }
        QStringList differing;
        for (const auto& [member, value] : expected.items()) {
            // A null means that the sample leaves the field open, so whatever was stored there is
            // accepted. Stamped members differ with each storing and would otherwise be reported
            // every time.
            if (value.is_null() || kStampedMembers.contains(member)) continue;
            if (jsonMember(found->second, member) != value) differing.append(QString::fromStdString(member));
        }
        if (!differing.isEmpty()) {
            problems.append(u"the sample's %1 %2 has another %3"_s.arg(kind, name, differing.join(u", "_s)));
        }
    };
    for (int number = 1; number <= size; ++number) {
        const SiteRule rule = sampleRule(number);
        expect(u"rule"_s, rule.recordId(), *rule.siteName, everyField(rule));
        const SearchItem favorite = sampleFavorite(number);
        expect(u"favorite"_s, FavoriteItem::idOf(favorite), *favorite.name, everyField(favorite));
        SearchItem reading = sampleReading(number);
        reading.chapters = ChapterList();  // The history keeps no chapter list.
        reading.chaptersCount = 0;
        expect(u"history"_s, HistoryItem{reading}.recordId(), *reading.name, everyField(reading));
        const SearchHistoryItem keyword = sampleKeyword(number);
        expect(u"keyword"_s, keyword.recordId(), *keyword.keyWord, everyField(keyword));
    }
    for (int number = 1; number <= std::min(size, kBookmarkedBooks); ++number) {
        const SearchItem book = novel(u"shelf"_s, number, kShelfChapters);
        // The bookmarks of a book are one record, which holds the list of them; here that list has
        // the single bookmark that fillLibrary added.
        const BookMarkDataItem bookmarks{.siteId = *book.siteId,
                                         .searchUrl = *book.url,
                                         .siteType = *book.siteType,
                                         .items = {sampleBookmark(number)}};
        expect(u"bookmark"_s, bookmarks.recordId(), *book.name, everyField(bookmarks));
    }
    const NovelContentFilter filter = sampleFilter();
    expect(u"filter"_s, filter.recordId(), *filter.src, everyField(filter));
    const SearchItem local(u"藏书"_s, kLocalBookSiteId, u"本地书籍"_s, SiteType::novel, sampleBookPath());
    // Only these two members are compared, as the rest of the record comes from the import and not
    // from a sample function.
    expect(u"favorite"_s, FavoriteItem::idOf(local), *local.name,
           Json{{"siteId", *local.siteId}, {"chaptersCount", 2}});
    return problems;
}

// Parses each entry into the program's own types and flattens it with everyField, instead of
// taking the archive's JSON as it is. Ids are computed from the parsed record, so the result can
// be looked up with the keys of readLibrary. An entry that the archive lacks adds nothing, while
// an archive that cannot be read throws.
Library archivedLibrary(const QString& path) {
    Library library;
    const ZipReader archive(path);
    const auto entries = [&](const QString& name, const auto& take) {
        if (!archive.contains(name)) return;
        for (const Json& json : jsonDecodeUtf8(archive.read(name))) take(json);
    };
    entries(u"favorite.json"_s, [&](const Json& json) {
        const SearchItem item = SearchItem::fromBackupJson(json);
        library[{u"favorite"_s, FavoriteItem::idOf(item)}] = everyField(item);
    });
    entries(u"history.json"_s, [&](const Json& json) {
        const HistoryItem entry{SearchItem::fromBackupJson(json)};
        library[{u"history"_s, entry.recordId()}] = everyField(entry.searchItem);
    });
    entries(u"searchKeyWord.json"_s, [&](const Json& json) {
        const SearchHistoryItem keyword = SearchHistoryItem::fromJson(json);
        library[{u"keyword"_s, keyword.recordId()}] = everyField(keyword);
    });
    return library;
}

ToastLog::ToastLog() {
    // Passing this as the context ends the connection with the object, so a later toast does not
    // reach a list that is gone.
    connect(&Toasts::instance(), &Toasts::posted, this, [this](const QString& message) { messages.append(message); });
}

QStringList integrityProblems() {
    QStringList problems;
    try {
        // A connection of its own, apart from the one that DataBaseUtils keeps open.
        SqliteConnection connection(DataBaseUtils::path());
        auto rows = connection.query("PRAGMA integrity_check");
        while (rows.next()) {
            // SQLite answers with the single row "ok" for a sound file, and otherwise with a row
            // for each problem, so each such row becomes a line.
            if (rows.text(0) != u"ok") problems.append(u"integrity check: "_s + rows.text(0));
        }
    } catch (const std::exception& error) {
        problems.append(u"the database does not open: "_s + errorText(error));
    }
    return problems;
}

QCoro::Task<QStringList> strayFiles() {
    // Hidden and system entries are included so that dot files and broken links are seen too.
    constexpr auto kEverything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    static const QRegularExpression kArchiveName(uR"(^\d{4}-\d\d-\d\d\.zip$)"_s);
    QStringList strays;
    const QFileInfo database(DataBaseUtils::path());
    // SQLite keeps the last two beside a database in WAL mode, and they may be there while it is
    // open.
    const QStringList journal{database.fileName(), database.fileName() + u"-wal"_s, database.fileName() + u"-shm"_s};
    for (const QFileInfo& file : database.dir().entryInfoList(kEverything)) {
        // The listing does not descend, but a folder beside the database is an entry itself and is
        // reported.
        if (!journal.contains(file.fileName())) strays.append(u"a stray file: "_s + file.filePath());
    }

    // Has to be asked before writeBackup below, which adds an archive and could hide what was
    // newest until then. Without any backup there is nothing to judge.
    const auto newest = co_await newestBackup();
    if (newest && !kArchiveName.match(QFileInfo(*newest).fileName()).hasMatch()) {
        strays.append(u"the newest backup is "_s + *newest);
    }
    // This changes the home: the backup folder holds a fresh archive afterwards, which
    // backupProblems will restore too if it runs later.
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
    // Another data folder is another library, whose settings the start makes anew.
    const std::optional<QByteArray> dataHome =
        qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME")) : std::nullopt;
    // The home's library has to be closed before the variable changes, so that the init in the
    // loop opens the library of the new folder.
    DataBaseUtils::close();
    for (qsizetype index = 0; index < archives.size(); ++index) {
        // Each archive gets a folder by its index, restored-0, restored-1 and so on, so what one
        // restore stored cannot make up for what the next leaves out.
        qputenv("XDG_DATA_HOME", QDir::home().filePath(u"restored-%1"_s.arg(index)).toLocal8Bit());
        try {
            co_await DataBaseUtils::init();
            problems += co_await restoreProblems(archives[index].filePath());
        } catch (const std::exception& error) {
            // A failure is noted for this archive alone, and the loop goes on to the next.
            problems.append(u"restoring %1: %2"_s.arg(archives[index].filePath(), errorText(error)));
        }
        // Stands after the catch so that the library is closed after a failure too, before the
        // next init or the one at the end.
        DataBaseUtils::close();
    }
    // A variable that was unset is unset again rather than left empty, so the environment ends as
    // it began.
    if (dataHome) {
        qputenv("XDG_DATA_HOME", *dataHome);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
    // Outside the try, so a failure to reopen the home's library reaches the caller as an
    // exception instead of a line in the list.
    co_await DataBaseUtils::init();
    co_return problems;
}

}  // namespace qoru::crash
