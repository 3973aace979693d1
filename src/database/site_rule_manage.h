#pragma once

#include <QCoro/QCoroTask>

#include "database/backup_records.h"
#include "database/collection.h"
#include "database/restored.h"
#include "model/site_rule.h"

namespace qoru {

/// The stored site rules.
class SiteRuleManage {
public:
    SiteRuleManage() = delete;

    static Collection<SiteRule> collection();

    /// Nothing when the rule no longer exists. Local books take getLocalRule instead.
    static QCoro::Task<std::optional<SiteRule>> findSiteRuleWithId(const QString& siteId);

    /// The rule that stands for imported local books. It is never stored.
    static SiteRule getLocalRule(qint64 siteType);

    /// All rules that can be read, in rule order, and the ids of those that are damaged.
    static ReadableRecords<SiteRule> readable();

    /// The rules of `readable`.
    static QList<SiteRule> all();

    /// Whether the rule's name, host or description contains the text, case included.
    /// A blank text matches every rule.
    static bool matchesSearch(const SiteRule& rule, const QString& text);

    /// The rules with exactly this name and this host.
    static QList<SiteRule> withNameAndHost(const QString& siteName, const QString& host);

    /// These insert, or replace the rule with the same `siteId`, and give the database ids.
    static QCoro::Task<qint64> update(const SiteRule& rule);
    static QCoro::Task<QList<qint64>> updateAll(const QList<SiteRule>& rules);

    static QCoro::Task<bool> remove(qint64 id);
    static QCoro::Task<> removeAll(const QList<SiteRule>& rules);
    static QCoro::Task<> clear();

    /// Removes the rules that cannot be read, and gives how many there were.
    static QCoro::Task<qsizetype> removeDamaged();

    /// An object with a member for each rule: the form of backups and rule files.
    static nlohmann::ordered_json keyedByName(const QList<SiteRule>& rules);

    /// All rules in that form. Any thread may ask for it.
    static BackupRecords backup();

    /// Stores the rules of a backup, leaving the others alone. A failure stores none.
    static QCoro::Task<Restored> restore(const QByteArray& bytes);
};

}  // namespace qoru
