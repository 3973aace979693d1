#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "model/cache_data_item.h"

namespace qoru {

/// What scripts may keep through `tools.setCache`, counted as the bytes of keys and values: a rule in the
/// values that it has written since the program started, and all rules together in the store. A sign-in
/// token or a cookie takes under 1 kB, a table of a site's categories some tens of kB.
struct ScriptValueLimits {
    qint64 rule = qint64{8} << 20;
    qint64 all = qint64{64} << 20;
};

/// The content cache. The chapters of local books live here and nowhere else, so they are never
/// cleared as cache.
class CacheDataItemManage {
public:
    CacheDataItemManage() = delete;

    /// Read at each write of a script's value. Tests lower them.
    static ScriptValueLimits& scriptValueLimits();

    static Collection<CacheDataItem> collection();

    /// Reads off the UI thread, and sees the writes asked for so far.
    static QCoro::Task<std::optional<CacheDataItem>> get(qint64 id);
    static std::optional<CacheDataItem> getSync(qint64 id);

    static QCoro::Task<qint64> update(const CacheDataItem& entry);

    /// Stores a script's value, `entry`, which takes a share of what the rule `ruleId` may keep. Throws
    /// LimitError, and stores nothing, past either of the scriptValueLimits. For the UI thread.
    static QCoro::Task<qint64> putScriptValue(const CacheDataItem& entry, const QString& ruleId);

    /// For a database that has just been opened: what scripts keep is counted afresh at their next write.
    static void forgetScriptValueCounts();
    static QCoro::Task<bool> remove(qint64 id);

    /// Deletes all chapters of one item.
    static QCoro::Task<> deleteCache(const QString& siteId, const QString& searchUrl);

    /// Deletes fetched chapters and the values of scripts.
    static QCoro::Task<> clear();

    /// Deletes the chapters of all local books, as part of the transaction that deletes the books.
    static void clearLocal(Transaction& transaction);
};

}  // namespace qoru
