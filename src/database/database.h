#pragma once

#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <memory>
#include <mutex>

#include "database/collection.h"
#include "utils/async.h"

namespace qoru {

/// What the work of a write transaction writes through.
class Transaction {
public:
    template <typename T>
    WritableCollection<T> collection() {
        return WritableCollection<T>(*this);
    }

private:
    friend class Database;
    template <typename T>
    friend class WritableCollection;

    Transaction(Database& database, SqliteConnection& connection) : database_(database), connection_(connection) {}

    Database& database_;
    SqliteConnection& connection_;
    QSet<QByteArray> changed_;
};

/// The library: one SQLite file with a table for each collection.
///
/// Reads are synchronous and never wait for a write. Writes are transactions that run on one writer
/// thread in the order they were asked for, whether or not anybody waits for them. While the database
/// is not open, both fail with StateError.
class Database : public QObject {
    Q_OBJECT

public:
    Database();
    ~Database() override;

    /// Does nothing when the database is open. Fails with DatabaseError and leaves the file alone when
    /// it is damaged or cannot be written.
    QCoro::Task<> open(const QString& path);

    /// Finishes the writes already asked for, then closes the file.
    void close();

    template <typename T>
    Collection<T> collection() {
        return Collection<T>(*this);
    }

    /// Runs `work(Transaction&)` as one transaction and gives what it returns, after the watchers have
    /// been told. When it throws or the commit fails, nothing of it is stored.
    /// `work` runs later and on another thread, so it captures by value.
    template <typename Work>
    auto writeTxn(Work work) {
        return afterWrites([this, work = std::move(work)]() mutable {
            using Result = std::invoke_result_t<Work&, Transaction&>;
            if constexpr (std::is_void_v<Result>) {
                transact(std::ref(work));
            } else {
                std::optional<Result> result;
                transact([&](Transaction& transaction) { result.emplace(work(transaction)); });
                return std::move(*result);
            }
        });
    }

    /// Runs `work()` on the writer thread, so that its reads see every write asked for before.
    template <typename Work>
    QCoro::Task<std::invoke_result_t<Work&>> afterWrites(Work work) {
        const Completer<std::invoke_result_t<Work&>> done;
        // Waiting from before the start puts the waiter behind the watchers, however fast the work is.
        auto result = done.take();
        startIn(writerThread_,
                [done, shared = std::make_shared<Work>(std::move(work))] { done.completeWith(*shared); });
        return result;
    }

    /// Lends the connection that the calling thread reads through.
    void withConnection(const std::function<void(SqliteConnection&)>& read);

signals:
    /// Comes from the writer thread, after the commit.
    void changed(const QByteArray& collection);

private:
    void transact(const std::function<void(Transaction&)>& work);

    std::mutex readerMutex_;
    std::unique_ptr<SqliteConnection> reader_;
    std::unique_ptr<SqliteConnection> writer_;
    QThreadPool writerThread_;  ///< Last, so that it ends its work before the connections go.
};

}  // namespace qoru
