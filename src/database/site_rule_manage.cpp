/*
 * Stores and looks up site rules through the shared repository templates, and converts them to and
 * from the keyed object used by backups. Lookups by site go through a hash of the site's id, while
 * filtering by name and host scans every readable rule. Writes return tasks, each covering one
 * transaction.
 */
#include "database/site_rule_manage.h"

#include <algorithm>

#include "database/repository.h"

namespace qoru {

Collection<SiteRule> SiteRuleManage::collection() {
    return repository::collection<SiteRule>();
}

QCoro::Task<std::optional<SiteRule>> SiteRuleManage::findSiteRuleWithId(const QString& siteId) {
    // Finds a rule only while records are kept under this same hash. The read waits for writes
    // already asked for, so a rule just saved is seen.
    return repository::get<SiteRule>(fastHash(siteId));
}

SiteRule SiteRuleManage::getLocalRule(qint64 siteType) {
    return {.siteName = u"本地书籍"_s, .siteId = kLocalBookSiteId, .siteType = siteType};
}

ReadableRecords<SiteRule> SiteRuleManage::readable() {
    ReadableRecords<SiteRule> readable = collection().allReadable();
    std::stable_sort(readable.records.begin(), readable.records.end(), ruleOrder);
    return readable;
}

QList<SiteRule> SiteRuleManage::all() {
    return readable().records;
}

bool SiteRuleManage::matchesSearch(const SiteRule& rule, const QString& text) {
    const auto holdsText = [&](const std::optional<QString>& field) { return field && field->contains(text); };
    return trim(text).isEmpty() || holdsText(rule.siteName) || holdsText(rule.host) || holdsText(rule.desc);
}

QList<SiteRule> SiteRuleManage::withNameAndHost(const QString& siteName, const QString& host) {
    QList<SiteRule> rules = collection().allReadable().records;
    // A rule without a name equals no text, not even an empty one, so it is dropped here.
    rules.removeIf([&](const SiteRule& rule) { return rule.siteName != siteName || rule.host != host; });
    return rules;
}

QCoro::Task<qint64> SiteRuleManage::update(const SiteRule& rule) {
    return repository::put(rule);
}

QCoro::Task<QList<qint64>> SiteRuleManage::updateAll(const QList<SiteRule>& rules) {
    return repository::putAll(rules);
}

QCoro::Task<bool> SiteRuleManage::remove(qint64 id) {
    return repository::remove<SiteRule>(id);
}

QCoro::Task<> SiteRuleManage::removeAll(const QList<SiteRule>& rules) {
    // The list is captured by value because the work may outlive the caller's copy. One
    // transaction covers all the removals, so a failure removes none.
    return repository::write<SiteRule>([rules](auto records) {
        for (const SiteRule& rule : rules) records.remove(rule.recordId());
    });
}

QCoro::Task<qsizetype> SiteRuleManage::removeDamaged() {
    return repository::removeDamaged<SiteRule>();
}

QCoro::Task<> SiteRuleManage::clear() {
    return repository::clear<SiteRule>();
}

BackupRecords SiteRuleManage::backup() {
    const ReadableRecords<SiteRule> readable = collection().allReadable();
    return {keyedByName(readable.records), readable.damaged.size()};
}

Json SiteRuleManage::keyedByName(const QList<SiteRule>& rules) {
    Json object = Json::object();
    QSet<QString> keys;
    for (const SiteRule& rule : rules) {
        // Each earlier rule added exactly one key, so the set's size is this rule's place: two
        // rules named "a" become "a0" and "a1". In the clash below, the second "a10" becomes
        // "a10_".
        QString key = rule.siteName.value_or(u"空"_s) + QString::number(keys.size());
        // "a1" at place 0 and "a" at place 10 would share a key, and one of them would be lost.
        while (keys.contains(key)) key += u'_';
        keys.insert(key);
        jsonAppendMember(object, key.toStdString(), rule.toJson());
    }
    return object;
}

QCoro::Task<Restored> SiteRuleManage::restore(const QByteArray& bytes) {
    // The keys serve only to name refused rules; each rule is read from its value alone.
    return repository::restore<SiteRule>(bytes, {u"恢复规则失败!"_s, Json::value_t::object, SiteRule::fromJson});
}

}  // namespace qoru
