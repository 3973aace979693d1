/*
 * Keeps each record type in a table of its own, as an encoded blob under its id, and chapter lists
 * apart in ChapterList. Whole records are read through select and written through putUnder; both
 * hand the codec a StoredChapters shelf, which swaps a chapter list for its key. Writes to the
 * collections end in change, which notes the table for the signal that follows the commit. The
 * tables have to be prepared before the other calls, and the macro at the end builds the templates
 * for each stored type.
 */
#include "database/collection.h"

#include <QCryptographicHash>

#include "database/codec.h"
#include "database/database.h"
#include "model/app_data_unique.h"
#include "model/book_mark.h"
#include "model/cache_data_item.h"
#include "model/library_items.h"
#include "model/novel_content_filter.h"
#include "model/site_rule.h"

namespace qoru {
namespace {

// A table for each collection. `record` holds the whole record; the other columns repeat what SQL needs to see.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS SiteRule (recordId INTEGER PRIMARY KEY, record BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS FavoriteItem (recordId INTEGER PRIMARY KEY, chapterList BLOB, record BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS HistoryItem (recordId INTEGER PRIMARY KEY, chapterList BLOB, record BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS SearchHistoryItem (recordId INTEGER PRIMARY KEY, record BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS AppDataUnique (recordId INTEGER PRIMARY KEY, record BLOB NOT NULL)",
    ("CREATE TABLE IF NOT EXISTS CacheDataItem"
     " (recordId INTEGER PRIMARY KEY, siteId TEXT NOT NULL, searchUrl TEXT NOT NULL, record BLOB NOT NULL)"),
    "CREATE INDEX IF NOT EXISTS siteId ON CacheDataItem (siteId, searchUrl)",
    "CREATE TABLE IF NOT EXISTS BookMarkDataItem (recordId INTEGER PRIMARY KEY, record BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS NovelContentFilter (recordId INTEGER PRIMARY KEY, record BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS ChapterList (hash BLOB PRIMARY KEY, chapters BLOB NOT NULL)",
};

template <typename T>
constexpr const char* kTable = nullptr;

/// Chapter lists are filed under the hash of their bytes and never change, so a list that was handed
/// out unread stays readable whatever happens to its record. Those that no record holds are dropped
/// only when the database is next opened.
class StoredChapters : public codec::ChapterShelf {
public:
    StoredChapters(Database& database, SqliteConnection& connection) : database_(database), connection_(connection) {}

    // Gives the key under which the list is stored, writing the list first if need be. A key the
    // list already carries is enough while its row exists, which saves encoding it again; if the
    // row is gone, the list is encoded and inserted anew.
    QByteArray keep(const ChapterList& chapters) override {
        kept_ = chapters.storeKey();
        if (!kept_.isEmpty() && connection_.query("SELECT 1 FROM ChapterList WHERE hash = ?", kept_).next()) {
            return kept_;
        }
        const QByteArray bytes = codec::encode(chapters.items(), *this);
        kept_ = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        // Writing over bytes that differ mends a damaged list as soon as it is fetched again.
        connection_.run(
            "INSERT INTO ChapterList VALUES (?1, ?2) ON CONFLICT DO UPDATE SET chapters = ?2 WHERE chapters != ?2",
            kept_, bytes);
        return kept_;
    }

    // Touches no table. The loader takes the database and not this shelf's connection, because it
    // may run much later and on another thread, where withConnection has to pick the connection.
    ChapterList find(qsizetype size, const QString& lastName, const QByteArray& key) override {
        return {size, lastName, key, [&database = database_, size, key] { return load(database, size, key); }};
    }

    /// The key of the list that was kept last; null when none was.
    const QByteArray& kept() const { return kept_; }

private:
    static QList<ChapterItem> load(Database& database, qsizetype size, const QByteArray& key) {
        QList<ChapterItem> chapters;
        database.withConnection([&](SqliteConnection& connection) {
            StoredChapters shelf(database, connection);
            auto rows = connection.query("SELECT chapters FROM ChapterList WHERE hash = ?", key);
            if (rows.next()) chapters = codec::decode<QList<ChapterItem>>(rows.blob(0), shelf);
        });
        // A missing row leaves the list empty, so this also catches a lost list: 12 chapters
        // expected and 0 found throws. An expected size of 0 passes without a row.
        if (chapters.size() != size) throwDamagedRecord();
        return chapters;
    }

    Database& database_;
    SqliteConnection& connection_;
    QByteArray kept_;
};

// The added spaces keep the parts apart: "SELECT 1 FROM" and "WHERE recordId = ?" give "SELECT 1
// FROM SiteRule WHERE recordId = ?" for SiteRule.
template <typename T>
std::string sql(const char* before, const std::string& after = {}) {
    return std::string(before) + ' ' + kTable<T> + ' ' + after;
}

/// With `damaged`, a record that cannot be decoded is left out and its id noted there, instead of thrown about.
template <typename T, typename... Values>
QList<T> select(Database& database, qsizetype expected, QList<qint64>* damaged, const char* clause,
                const Values&... values) {
    QList<T> records;
    records.reserve(expected);
    database.withConnection([&](SqliteConnection& connection) {
        StoredChapters shelf(database, connection);
        auto rows = connection.query(sql<T>("SELECT recordId, record FROM", clause), values...);
        while (rows.next()) {
            try {
                records.append(codec::decode<T>(rows.blob(1), shelf));
            } catch (const DamagedRecordError&) {
                if (!damaged) throw;
                damaged->append(rows.integer(0));
            }
        }
    });
    return records;
}

}  // namespace

template <typename T>
std::optional<T> Collection<T>::get(qint64 id) const {
    QList<T> records = select<T>(database_, 1, nullptr, "WHERE recordId = ?", id);
    return records.isEmpty() ? std::nullopt : std::optional(records.takeFirst());
}

// Does not decode the record, so a damaged one counts as present.
template <typename T>
bool Collection<T>::contains(qint64 id) const {
    bool found = false;
    database_.withConnection([&](SqliteConnection& connection) {
        found = connection.query(sql<T>("SELECT 1 FROM", "WHERE recordId = ?"), id).next();
    });
    return found;
}

template <typename T>
QList<T> Collection<T>::all() const {
    return select<T>(database_, ids().size(), nullptr, "ORDER BY recordId");
}

template <typename T>
ReadableRecords<T> Collection<T>::allReadable() const {
    ReadableRecords<T> readable;
    readable.records = select<T>(database_, ids().size(), &readable.damaged, "ORDER BY recordId");
    return readable;
}

// Reads no blobs, so the ids of damaged records are among them.
template <typename T>
QList<qint64> Collection<T>::ids() const {
    QList<qint64> result;
    database_.withConnection([&](SqliteConnection& connection) {
        auto rows = connection.query(sql<T>("SELECT recordId FROM", "ORDER BY recordId"));
        while (rows.next()) result.append(rows.integer(0));
    });
    return result;
}

template <typename T>
void Collection<T>::watch(const QObject* context, const std::function<void()>& onChange) const {
    // Connected before the first call, so that a change arriving in between is not missed. The
    // signal comes from the writer thread and Qt queues it to the thread of `context`; the first
    // call runs on the caller's.
    QObject::connect(&database_, &Database::changed, context, [onChange](const QByteArray& collection) {
        if (collection == kTable<T>) onChange();
    });
    onChange();
}

// Reads made through this handle inside the work run on the writer thread, so they use the
// transaction's own connection and see its writes.
template <typename T>
WritableCollection<T>::WritableCollection(Transaction& transaction)
    : Collection<T>(transaction.database_), transaction_(transaction) {}

template <typename T>
qint64 WritableCollection<T>::put(const T& record) {
    const qint64 id = record.recordId();
    putUnder(id, record);
    return id;
}

template <typename T>
QList<qint64> WritableCollection<T>::putAll(const QList<T>& records) {
    QList<qint64> ids;
    for (const T& record : records) ids.append(put(record));
    return ids;
}

template <typename T>
void WritableCollection<T>::putUnder(qint64 id, const T& record) {
    // Encoding comes before the statement because it files the chapter list and sets shelf.kept().
    // The list goes in through the same transaction, so it is rolled back with the record. A fresh
    // shelf for each record keeps one record's key from reaching the next.
    StoredChapters shelf(this->database_, transaction_.connection_);
    const QByteArray bytes = codec::encode(record, shelf);
    if constexpr (std::same_as<T, CacheDataItem>) {
        change(sql<T>("REPLACE INTO", "VALUES (?, ?, ?, ?)"), id, record.siteId, record.searchUrl, bytes);
    } else if constexpr (requires { record.searchItem; }) {
        change(sql<T>("REPLACE INTO", "VALUES (?, ?, ?)"), id, shelf.kept(), bytes);
    } else {
        change(sql<T>("REPLACE INTO", "VALUES (?, ?)"), id, bytes);
    }
}

template <typename T>
bool WritableCollection<T>::remove(qint64 id) {
    return change(sql<T>("DELETE FROM", "WHERE recordId = ?"), id);
}

template <typename T>
void WritableCollection<T>::clear() {
    change(sql<T>("DELETE FROM"));
}

template <typename T>
qsizetype WritableCollection<T>::removeDamaged() {
    const QList<qint64> damaged = this->allReadable().damaged;
    for (const qint64 id : damaged) remove(id);
    return damaged.size();
}

// The condition becomes part of the SQL text while the value is bound: "siteId = ?" gives "DELETE
// FROM CacheDataItem WHERE siteId = ?".
template <typename T>
void WritableCollection<T>::removeWhere(const std::string& condition, const QString& value) {
    change(sql<T>("DELETE FROM", "WHERE " + condition), value);
}

template <typename T>
void WritableCollection<T>::removeWhere(const std::string& condition, const QString& first, const QString& second) {
    change(sql<T>("DELETE FROM", "WHERE " + condition), first, second);
}

// A statement that touched no row notes nothing, so removing an unknown id wakes no watcher. The
// set holds a name once, however many writes hit the table.
template <typename T>
template <typename... Values>
bool WritableCollection<T>::change(const std::string& sql, const Values&... values) {
    const bool changed = transaction_.connection_.run(sql, values...) > 0;
    if (changed) transaction_.changed_.insert(kTable<T>);
    return changed;
}

void prepareCollections(SqliteConnection& connection) {
    for (const char* statement : kSchema) connection.run(statement);
    // Runs after the tables exist, since it reads three of them. EXCEPT copes with records that
    // have a NULL chapterList, where NOT IN would match nothing. With lists A, B and C, a favorite
    // holding A and a history entry holding C, B alone is deleted.
    connection.run(
        "DELETE FROM ChapterList WHERE hash IN (SELECT hash FROM ChapterList"
        " EXCEPT SELECT chapterList FROM FavoriteItem EXCEPT SELECT chapterList FROM HistoryItem)");
}

// The specialisation must come before the instantiations that use it. #T makes the type's name the
// table's name, so the two have to agree with kSchema, and a renamed type no longer finds its
// table.
#define QORU_COLLECTION(T)                \
    namespace {                           \
    template <>                           \
    constexpr const char* kTable<T> = #T; \
    }                                     \
    template class Collection<T>;         \
    template class WritableCollection<T>;

QORU_COLLECTION(SiteRule)
QORU_COLLECTION(FavoriteItem)
QORU_COLLECTION(HistoryItem)
QORU_COLLECTION(SearchHistoryItem)
QORU_COLLECTION(AppDataUnique)
QORU_COLLECTION(CacheDataItem)
QORU_COLLECTION(BookMarkDataItem)
QORU_COLLECTION(NovelContentFilter)

}  // namespace qoru
