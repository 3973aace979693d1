#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "utils/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qoru {

/// A database that cannot be opened, read or written, or a record in it that is damaged.
class DatabaseError : public Error {
    using Error::Error;
};

/// A stored record whose bytes cannot be decoded. The file itself is sound, and so are the other records.
class DamagedRecordError : public DatabaseError {
    using DatabaseError::DatabaseError;
};

class SqliteConnection;

/// A running query. While it lives, its connection cannot run the same SQL again.
class SqliteRows {
public:
    /// Moves to the next row; false when there is none.
    bool next();

    qint64 integer(int column) const;
    QString text(int column) const;

    /// Valid until the next row.
    QByteArrayView blob(int column) const;

private:
    friend class SqliteConnection;

    struct Reset {
        void operator()(sqlite3_stmt* statement) const;
    };

    SqliteRows(const SqliteConnection& connection, sqlite3_stmt* statement);

    void bind(int index, qint64 value);
    void bind(int index, const QString& value);
    void bind(int index, const QByteArray& value);  ///< A null array is NULL.

    const SqliteConnection* connection_;
    std::unique_ptr<sqlite3_stmt, Reset> statement_;
};

/// One connection to an SQLite file, for one thread at a time. Every failure is a DatabaseError that
/// names the file.
class SqliteConnection {
public:
    /// Opens the file for writing, in WAL mode and readable by its owner only. A missing file is
    /// created with its folder; one that cannot be opened is left as it is.
    explicit SqliteConnection(const QString& path);
    Q_DISABLE_COPY_MOVE(SqliteConnection)

    /// Runs one statement with `values` for its "?"s. Statements stay prepared, so the SQL should be
    /// one of a few fixed texts.
    template <typename... Values>
    [[nodiscard]] SqliteRows query(const std::string& sql, const Values&... values) {
        SqliteRows rows(*this, prepared(sql));
        [[maybe_unused]] int index = 0;
        (rows.bind(++index, values), ...);
        return rows;
    }

    /// Like query, for a statement without rows; gives how many rows it changed.
    template <typename... Values>
    qint64 run(const std::string& sql, const Values&... values) {
        query(sql, values...).next();
        return changes();
    }

    /// Commits what `work` writes, or nothing of it when it or the commit throws.
    void transaction(const std::function<void()>& work);

private:
    friend class SqliteRows;

    struct Close {
        void operator()(sqlite3* handle) const;
    };

    sqlite3_stmt* prepared(const std::string& sql);
    qint64 changes() const;
    void check(int status) const;

    QString path_;
    std::unique_ptr<sqlite3, Close> handle_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace qoru
