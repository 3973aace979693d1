/*
 * Stores chapters and scripts' values in one collection and meters the values. putScriptValue
 * compares the old and new size of an entry with the limits, books the difference in a shared
 * ledger and only then starts the write. The ledger takes its total from the store at the first
 * write, and forgetting the counts makes the next write do so again.
 */
#include "database/cache_data_item_manage.h"

#include <QHash>

#include "database/repository.h"
#include "model/site_rule.h"

namespace qoru {

namespace {

/// The bytes of scripts' values: those in the store, and those written since the program started.
struct ScriptValueLedger {
    struct Written {
        QString ruleId;
        qint64 bytes = 0;
    };

    std::optional<qint64> stored;  ///< Read at the first write.
    // By record id, the rule that last wrote the value and its size, so that a rewrite replaces
    // the old share instead of adding to it.
    QHash<qint64, Written> written;
    // The sums of `written` for each rule. Values stored before the ledger began are in no rule's
    // sum.
    QHash<QString, qint64> byRule;
};

ScriptValueLedger& ledger() {
    static ScriptValueLedger ledger;
    return ledger;
}

qint64 bytesOf(const CacheDataItem& entry) {
    return entry.siteId.toUtf8().size() + entry.content.toUtf8().size();
}

/// Scripts' values are the entries without an item; the length of a record is had without reading it.
qint64 storedScriptValueBytes() {
    qint64 bytes = 0;
    DataBaseUtils::database().withConnection([&](SqliteConnection& connection) {
        // total() gives 0 where sum() would give null for no rows. It measures whole records,
        // while bytesOf counts only the key and the content.
        auto rows = connection.query("SELECT total(length(record)) FROM CacheDataItem WHERE searchUrl = ''");
        if (rows.next()) bytes = rows.integer(0);
    });
    return bytes;
}

}  // namespace

ScriptValueLimits& CacheDataItemManage::scriptValueLimits() {
    static ScriptValueLimits limits;
    return limits;
}

QCoro::Task<qint64> CacheDataItemManage::putScriptValue(const CacheDataItem& entry, const QString& ruleId) {
    ScriptValueLedger& books = ledger();
    // Summed before this write, so an earlier version of the entry is included and can be taken
    // off as `before`.
    if (!books.stored) books.stored = storedScriptValueBytes();
    const qint64 id = entry.recordId();
    const qint64 bytes = bytesOf(entry);
    const auto known = books.written.constFind(id);
    qint64 before = 0;
    if (known != books.written.cend()) {
        before = known->bytes;
    } else if (const auto stored = getSync(id)) {
        before = bytesOf(*stored);
    }
    // Only a value that this rule wrote last comes off its share; taking over another rule's value
    // counts in full. If the rule has written 3 MB, 2 MB of them in this entry, a new 4 MB value
    // makes 3 - 2 + 4 = 5 MB.
    const qint64 ruleBefore = known != books.written.cend() && known->ruleId == ruleId ? known->bytes : 0;
    const qint64 ruleBytes = books.byRule.value(ruleId) - ruleBefore + bytes;
    const qint64 allBytes = *books.stored - before + bytes;
    const ScriptValueLimits& limits = scriptValueLimits();
    // Only growth is refused, so a value can still be shortened when a sum is past its limit.
    if (bytes > before && (ruleBytes > limits.rule || allBytes > limits.all)) {
        const bool ownShare = ruleBytes > limits.rule;
        // The shift turns bytes into MB: 8388608 >> 20 is 8. When both limits are passed, the
        // message names the rule's own.
        throw LimitError(u"%1用 setCache 保存的内容将超过 %2 MB，未能保存"_s.arg(
            ownShare ? u"此规则"_s : u"所有规则"_s, QString::number((ownShare ? limits.rule : limits.all) >> 20)));
    }
    // `known` points into `written`, so it has to be used before the insert below, which may
    // invalidate it.
    if (known != books.written.cend()) books.byRule[known->ruleId] -= known->bytes;
    books.byRule[ruleId] += bytes;
    books.written.insert(id, {ruleId, bytes});
    books.stored = allBytes;
    return update(entry);
}

void CacheDataItemManage::forgetScriptValueCounts() {
    ledger() = {};
}

Collection<CacheDataItem> CacheDataItemManage::collection() {
    return repository::collection<CacheDataItem>();
}

QCoro::Task<std::optional<CacheDataItem>> CacheDataItemManage::get(qint64 id) {
    return repository::get<CacheDataItem>(id);
}

std::optional<CacheDataItem> CacheDataItemManage::getSync(qint64 id) {
    return collection().get(id);
}

QCoro::Task<qint64> CacheDataItemManage::update(const CacheDataItem& entry) {
    return repository::put(entry);
}

QCoro::Task<bool> CacheDataItemManage::remove(qint64 id) {
    return repository::remove<CacheDataItem>(id);
}

QCoro::Task<> CacheDataItemManage::deleteCache(const QString& siteId, const QString& searchUrl) {
    return repository::write<CacheDataItem>(
        [=](auto entries) { entries.removeWhere("siteId = ? AND searchUrl = ?", siteId, searchUrl); });
}

QCoro::Task<> CacheDataItemManage::clear() {
    // The scripts' values are deleted too, so sums kept from before would charge rules for values
    // that are gone.
    forgetScriptValueCounts();
    return repository::write<CacheDataItem>([](auto entries) { entries.removeWhere("siteId != ?", kLocalBookSiteId); });
}

void CacheDataItemManage::clearLocal(Transaction& transaction) {
    transaction.collection<CacheDataItem>().removeWhere("siteId = ?", kLocalBookSiteId);
}

}  // namespace qoru
