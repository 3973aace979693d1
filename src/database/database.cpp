/*
 * Runs writes one after another on a single thread and lets reads from other threads share a
 * second connection.
 */
#include "database/database.h"

#include <QThread>

#include "database/sqlite.h"
#include "utils/text.h"

namespace qoru {
namespace {

SqliteConnection& opened(const std::unique_ptr<SqliteConnection>& connection) {
    if (!connection) throw StateError(u"数据库未打开"_s);
    return *connection;
}

}  // namespace

Database::Database() {
    writerThread_.setMaxThreadCount(1);
    writerThread_.setExpiryTimeout(-1);
}

Database::~Database() = default;

QCoro::Task<> Database::open(const QString& path) {
    return afterWrites([this, path] {
        if (writer_) return;
        // Both connections are built before either is set, so a failure leaves the database
        // closed.
        auto writer = std::make_unique<SqliteConnection>(path);
        writer->transaction([&] { prepareCollections(*writer); });
        auto reader = std::make_unique<SqliteConnection>(path);

        const std::scoped_lock lock(readerMutex_);
        reader_ = std::move(reader);
        writer_ = std::move(writer);
    });
}

void Database::close() {
    startIn(writerThread_, [this] {
        const std::scoped_lock lock(readerMutex_);
        reader_.reset();
        writer_.reset();
    });
    writerThread_.waitForDone();
}

void Database::withConnection(const std::function<void(SqliteConnection&)>& read) {
    // Work on the writer thread reads its own uncommitted writes through writer_, without the
    // lock. Other threads take turns at reader_; the mutex is not recursive, so `read` must not
    // call this again.
    if (writerThread_.contains(QThread::currentThread())) return read(opened(writer_));
    const std::scoped_lock lock(readerMutex_);
    read(opened(reader_));
}

void Database::transact(const std::function<void(Transaction&)>& work) {
    Transaction transaction(*this, opened(writer_));
    writer_->transaction([&] { work(transaction); });
    // Reached only after the commit; a throw above tells the watchers nothing.
    for (const QByteArray& collection : std::as_const(transaction.changed_)) emit changed(collection);
}

}  // namespace qoru
