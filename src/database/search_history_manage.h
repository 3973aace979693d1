#pragma once

#include <QCoro/QCoroTask>

#include "database/backup_records.h"
#include "database/collection.h"
#include "database/restored.h"
#include "model/library_items.h"

namespace qoru {

/// The keywords searched for, one entry for each exact text.
class SearchHistoryManage {
public:
    SearchHistoryManage() = delete;

    static Collection<SearchHistoryItem> collection();

    /// The entries that have a keyword, newest first, and the ids of those that cannot be read.
    static ReadableRecords<SearchHistoryItem> sortByTimeDesc();

    static QCoro::Task<qint64> addAndUpdateSearchKey(const SearchHistoryItem& entry);
    static QCoro::Task<> clear();

    /// Removes the entries that cannot be read, and gives how many there were.
    static QCoro::Task<qsizetype> removeDamaged();

    /// An array of the entries. Any thread may ask for it.
    static BackupRecords backup();

    /// A failure stores no entry.
    static QCoro::Task<Restored> restore(const QByteArray& bytes);
};

}  // namespace qoru
