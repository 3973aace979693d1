#pragma once

#include "database/backup_records.h"
#include "database/data_base_utils.h"
#include "database/restored.h"
#include "database/sqlite.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/utils.h"

// What the repositories share. Each write here is one transaction of its own.

namespace qoru::repository {

template <typename T>
Collection<T> collection() {
    return DataBaseUtils::database().collection<T>();
}

/// Runs `work(WritableCollection<T>)`.
template <typename T, typename Work>
auto write(Work work) {
    return DataBaseUtils::database().writeTxn(
        [work = std::move(work)](Transaction& transaction) { return work(transaction.collection<T>()); });
}

/// Reads after the writes asked for so far.
template <typename T>
QCoro::Task<std::optional<T>> get(qint64 id) {
    return DataBaseUtils::database().afterWrites([id] { return collection<T>().get(id); });
}

template <typename T>
QCoro::Task<qint64> put(const T& record) {
    return write<T>([record](auto records) { return records.put(record); });
}

template <typename T>
QCoro::Task<QList<qint64>> putAll(QList<T> list) {
    return write<T>([list = std::move(list)](auto records) { return records.putAll(list); });
}

template <typename T>
QCoro::Task<bool> remove(qint64 id) {
    return write<T>([id](auto records) { return records.remove(id); });
}

template <typename T>
QCoro::Task<> clear() {
    return write<T>([](auto records) { records.clear(); });
}

/// Removes the records of the collection that cannot be decoded, and gives how many there were.
template <typename T>
QCoro::Task<qsizetype> removeDamaged() {
    return write<T>([](auto records) { return records.removeDamaged(); });
}

/// The item JSON of every favorite or history entry; null for a record without an item.
template <typename T>
BackupRecords backupItems() {
    ReadableRecords<T> readable = collection<T>().allReadable();
    BackupRecords backup{Json::array(), readable.damaged.size()};
    // Each record goes when it is written, and its chapter list with it.
    while (!readable.records.isEmpty()) {
        const T record = readable.records.takeFirst();
        try {
            backup.json.push_back(record.searchItem ? record.searchItem->toJson() : Json());
        } catch (const DatabaseError&) {
            ++backup.unreadable;  // Its chapter list is damaged.
        }
    }
    return backup;
}

/// How one entry of a backup is restored.
template <typename T>
struct Restoration {
    QString failure;  ///< The words that the reason of a refusal follows.
    Json::value_t kind;
    T (*read)(const Json& element);  ///< Runs on the thread pool.
    void (*beforeStoring)(const QList<T>& records) = nullptr;
};

/// Stores all records of the entry, or none and gives the reason. Its caller tells the user.
template <typename T>
QCoro::Task<Restored> restore(QByteArray bytes, Restoration<T> how) {
    auto readAll = [bytes, how] {
        const Json entry = jsonDecodeUtf8(bytes);
        if (entry.type() != how.kind) throw FormatError(u"格式不正确"_s);
        QList<T> records;
        for (const Json& element : entry) records.append(how.read(element));
        return records;
    };
    try {
        QList<T> records = co_await runInPool(readAll);
        if (how.beforeStoring) how.beforeStoring(records);
        const QList<qint64> ids = co_await putAll(std::move(records));
        co_return Restored{.count = ids.size()};
    } catch (const std::exception& error) {
        const QString refusal = how.failure + errorText(error);
        logLine(refusal);
        co_return Restored{.refusal = refusal};
    }
}

}  // namespace qoru::repository
