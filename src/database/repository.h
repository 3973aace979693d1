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
    T (*read)(const Json& element);  ///< Runs on the thread pool; throws Error for a record it refuses.
    void (*beforeStoring)(const QList<T>& records) = nullptr;
};

namespace detail {

/// How a refused record is named: by its key in an object, else by its place and, when it has one, its name.
QString restoredRecordName(const Json& entry, qsizetype place, const std::string& key, const Json& element);

template <typename T>
struct ReadEntry {
    QList<T> records;
    QStringList refused;
};

}  // namespace detail

/// Stores each record of the entry that can be read, and names each that cannot with its reason. An entry
/// that is no JSON of the right kind stores nothing. Its caller tells the user.
template <typename T>
QCoro::Task<Restored> restore(QByteArray bytes, Restoration<T> how) {
    auto readAll = [bytes, how] {
        const Json entry = jsonDecodeUtf8(bytes);
        if (entry.type() != how.kind) throw FormatError(u"格式不正确"_s);
        detail::ReadEntry<T> read;
        qsizetype place = 0;
        for (auto element = entry.begin(); element != entry.end(); ++element, ++place) {
            // A backup writes null for a history entry without an item: there is nothing to restore.
            if (element->is_null() && entry.is_array()) continue;
            const std::string key = entry.is_object() ? element.key() : std::string();
            const QString name = detail::restoredRecordName(entry, place, key, *element);
            try {
                if (!element->is_object()) {
                    throw TypeError(u"类型不正确(%1)"_s.arg(QLatin1StringView(element->type_name())));
                }
                read.records.append(how.read(*element));
            } catch (const Error& error) {
                read.refused.append(how.failure + name + u':' + errorText(error));
            }
        }
        return read;
    };
    Restored restored;
    try {
        detail::ReadEntry<T> read = co_await runInPool(readAll);
        for (const QString& refusal : std::as_const(read.refused)) logLine(refusal);
        restored.refusedRecords = std::move(read.refused);
        if (how.beforeStoring) how.beforeStoring(read.records);
        const QList<qint64> ids = co_await putAll(std::move(read.records));
        restored.count = ids.size();
    } catch (const std::exception& error) {
        const QString refusal = how.failure + errorText(error);
        logLine(refusal);
        restored.refusal = refusal;
    }
    co_return restored;
}

}  // namespace qoru::repository
