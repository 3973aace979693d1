#pragma once

#include <QCoro/QCoroTask>

#include "database/backup_records.h"
#include "database/collection.h"
#include "database/restored.h"
#include "model/library_items.h"

namespace qoru {

/// What was read or played, one entry for each item.
class HistoryManage {
public:
    HistoryManage() = delete;

    static Collection<HistoryItem> collection();

    /// The item with its position, as made now and without its chapters.
    static HistoryItem entryOf(SearchItem item);

    /// Stores that entry. Gives the id.
    static QCoro::Task<qint64> update(SearchItem item);
    static QCoro::Task<> clear();

    /// An array of item JSON. Any thread may ask for it.
    static BackupRecords backup();

    /// A failure stores no entry.
    static QCoro::Task<Restored> restore(const QByteArray& bytes);
};

}  // namespace qoru
