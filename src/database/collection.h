#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <optional>
#include <string>

// Collection and WritableCollection exist for SiteRule, FavoriteItem, HistoryItem, SearchHistoryItem,
// AppDataUnique, CacheDataItem, BookMarkDataItem and NovelContentFilter. Every call throws
// DatabaseError when the file or a record it reads is damaged.

namespace qoru {

class Database;
class SqliteConnection;
class Transaction;

/// What can be read of a collection that may hold damaged records.
template <typename T>
struct ReadableRecords {
    QList<T> records;       ///< In ascending order of id.
    QList<qint64> damaged;  ///< The ids of the records that cannot be decoded and are left out.
};

/// The stored records of one type, each under its `recordId()`. A cheap handle for synchronous reads
/// from any thread. They see what is committed; inside a transaction, also what that has written.
template <typename T>
class Collection {
public:
    explicit Collection(Database& database) : database_(database) {}

    std::optional<T> get(qint64 id) const;
    bool contains(qint64 id) const;

    /// In ascending order of id.
    QList<T> all() const;

    /// The same, but a damaged record is left out and counted rather than thrown about. A file that
    /// cannot be read at all still throws. Every list that the user sees reads this way.
    ReadableRecords<T> allReadable() const;
    QList<qint64> ids() const;

    /// Calls `onChange` now and after each transaction that changed the collection, until `context` is gone.
    void watch(const QObject* context, const std::function<void()>& onChange) const;

protected:
    Database& database_;
};

/// A collection inside a write transaction.
template <typename T>
class WritableCollection : public Collection<T> {
public:
    explicit WritableCollection(Transaction& transaction);

    /// Inserts the record, or replaces the one with its id whole. Gives the id.
    qint64 put(const T& record);
    QList<qint64> putAll(const QList<T>& records);

    /// For migrations, which meet records under ids that are no longer theirs.
    void putUnder(qint64 id, const T& record);

    /// False when there was no such record.
    bool remove(qint64 id);
    void clear();

    /// Removes every record that cannot be decoded, and gives how many there were.
    qsizetype removeDamaged();

    /// `condition` is fixed SQL over the collection's indexed properties, with a "?" for each value.
    void removeWhere(const std::string& condition, const QString& value);
    void removeWhere(const std::string& condition, const QString& first, const QString& second);

private:
    template <typename... Values>
    bool change(const std::string& sql, const Values&... values);

    Transaction& transaction_;
};

/// Creates the tables that the file lacks, and drops the chapter lists that no record holds any more.
void prepareCollections(SqliteConnection& connection);

}  // namespace qoru
