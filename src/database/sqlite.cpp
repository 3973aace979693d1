#include "database/sqlite.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include "utils/files.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// How long to wait for another process that is writing.
constexpr int kBusyTimeoutMilliseconds = 10'000;

/// SQLite gives its journal files the permissions of the main file. Failures show when it opens that.
void makeOwnerOnly(const QString& path) {
    constexpr auto kOwner = QFile::ReadOwner | QFile::WriteOwner;
    constexpr auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QFileInfo file(path);
    if (!file.exists()) {
        file.dir().mkpath(u"."_s);
        QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwner);
    } else if (file.isFile() && file.permissions().testAnyFlags(kOthers)) {
        QFile::setPermissions(path, file.permissions() & kOwner);
    }
}

/// A disk that is full often shows as an error of reading or writing, with the system's reason beside it.
QString problem(int status, int systemError) {
    if (isDiskFull(systemError)) return u"磁盘已满"_s;
    switch (status & 0xFF) {
    case SQLITE_FULL: return u"磁盘已满"_s;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return u"数据库文件已损坏"_s;
    case SQLITE_READONLY:
    case SQLITE_PERM: return u"数据库文件不可写"_s;
    case SQLITE_CANTOPEN: return u"无法打开数据库文件"_s;
    case SQLITE_IOERR: return u"读写数据库文件失败"_s;
    case SQLITE_BUSY: return u"数据库正被其他程序占用"_s;
    default: return u"数据库出错"_s;
    }
}

}  // namespace

void SqliteRows::Reset::operator()(sqlite3_stmt* statement) const {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

SqliteRows::SqliteRows(const SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(&connection), statement_(statement) {}

bool SqliteRows::next() {
    const int status = sqlite3_step(statement_.get());
    connection_->check(status);
    return status == SQLITE_ROW;
}

qint64 SqliteRows::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

QString SqliteRows::text(int column) const {
    return QString::fromUtf8(blob(column));
}

QByteArrayView SqliteRows::blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_.get(), column));
    return {bytes, sqlite3_column_bytes(statement_.get(), column)};
}

void SqliteRows::bind(int index, qint64 value) {
    connection_->check(sqlite3_bind_int64(statement_.get(), index, value));
}

void SqliteRows::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    connection_->check(
        sqlite3_bind_text64(statement_.get(), index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteRows::bind(int index, const QByteArray& value) {
    const char* const bytes = value.isNull() ? nullptr : value.constData();
    connection_->check(sqlite3_bind_blob64(statement_.get(), index, bytes, value.size(), SQLITE_TRANSIENT));
}

void SqliteConnection::Close::operator()(sqlite3* handle) const {
    while (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr)) sqlite3_finalize(statement);
    sqlite3_close(handle);
}

SqliteConnection::SqliteConnection(const QString& path) : path_(path) {
    makeOwnerOnly(path);
    sqlite3* handle = nullptr;
    const int status =
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    handle_.reset(handle);
    check(status);
    if (sqlite3_db_readonly(handle, "main") == 1) check(SQLITE_READONLY);

    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    run("PRAGMA journal_mode = WAL");
    // A power cut may lose the last commits, but never damages the file or splits a transaction.
    run("PRAGMA synchronous = NORMAL");
    // A statement inside a large transaction keeps the pages it may have to undo in memory, not in a
    // temporary file: storing a book of 5,000 chapters wrote about 100 MB of them.
    run("PRAGMA temp_store = MEMORY");
}

void SqliteConnection::transaction(const std::function<void()>& work) {
    run("BEGIN IMMEDIATE");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // Fails harmlessly when SQLite has rolled back by itself, as it does on a full disk.
        sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement) {
        check(sqlite3_prepare_v3(handle_.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    }
    return statement;
}

qint64 SqliteConnection::changes() const {
    return sqlite3_changes64(handle_.get());
}

void SqliteConnection::check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    const bool isLatest = sqlite3_errcode(handle_.get()) == status;
    const QString detail = QString::fromUtf8(isLatest ? sqlite3_errmsg(handle_.get()) : sqlite3_errstr(status));
    const int family = status & 0xFF;
    const bool touchedTheDisk = family == SQLITE_IOERR || family == SQLITE_CANTOPEN || family == SQLITE_FULL;
    const int systemError = touchedTheDisk && handle_ ? sqlite3_system_errno(handle_.get()) : 0;
    throw DatabaseError(u"%1: %2 (%3)"_s.arg(problem(status, systemError), QDir::toNativeSeparators(path_), detail));
}

}  // namespace qoru
