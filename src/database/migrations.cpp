#include "database/migrations.h"

#include "database/sqlite.h"
#include "model/library_items.h"
#include "model/more_keys.h"
#include "utils/json.h"
#include "utils/log.h"

namespace qoru {
namespace {

constexpr qsizetype kPageSize = 50;

/// Calls `step` once with the id of each record that the collection holds now. A record that cannot be
/// decoded is left as it is, for the lists to count and offer to remove, and counted here.
template <typename T>
QCoro::Task<qsizetype> migrate(Database& database, QString name, void (*step)(Transaction&, qint64 id)) {
    logLine(name);
    const QList<qint64> ids = database.collection<T>().ids();
    qsizetype damaged = 0;
    for (qsizetype offset = 0; offset < ids.size(); offset += kPageSize) {
        auto migratePage = [step, page = ids.mid(offset, kPageSize)](Transaction& transaction) {
            qsizetype left = 0;
            for (const qint64 id : page) {
                try {
                    step(transaction, id);
                } catch (const DamagedRecordError&) {
                    ++left;
                }
            }
            return left;
        };
        damaged += co_await database.writeTxn(migratePage);
    }
    if (damaged > 0) logLine(u"%1: %2 damaged records left as they are"_s.arg(name).arg(damaged));
    co_return damaged;
}

/// A store fails only when the file does, and SQLite may have ended the transaction by then. Going on
/// would raise the version over records that were not converted, so the step ends and runs again.
template <typename T>
void store(Transaction& transaction, qint64 id, const T& record, const std::optional<QString>& name) {
    try {
        transaction.collection<T>().putUnder(id, record);
    } catch (const DatabaseError&) {
        logLine(u"更新失败:"_s + textOrNull(name));
        throw;
    }
}

void convertRule(Transaction& transaction, qint64 id) {
    auto rule = transaction.collection<SiteRule>().get(id);
    if (!rule) return;
    if (!rule->discoverRules) rule->discoverRules = convertDiscoverRule(*rule);
    rule->searchRule = convertSearchRule(*rule);
    store(transaction, id, *rule, rule->siteName);
}

void addNetworkSwitch(Transaction& transaction, qint64 id) {
    auto favorite = transaction.collection<FavoriteItem>().get(id);
    if (!favorite || !favorite->searchItem) return;
    SearchItem& item = *favorite->searchItem;
    if (item.switchNetworkAdapter || !item.siteId) return;

    std::optional<SiteRule> rule;
    try {
        rule = transaction.collection<SiteRule>().get(fastHash(*item.siteId));
    } catch (const DamagedRecordError&) {
        return;  // The favorite is sound, and keeps the switch it has.
    }
    if (!rule) return;
    item.switchNetworkAdapter = rule->switchNetworkAdapter;
    store(transaction, id, *favorite, item.name);
}

void moveToCurrentId(Transaction& transaction, qint64 id) {
    auto favorites = transaction.collection<FavoriteItem>();
    const auto favorite = favorites.get(id);
    if (!favorite || favorite->recordId() == id) return;
    favorites.remove(id);
    favorites.put(*favorite);
}

}  // namespace

QCoro::Task<qsizetype> migrateV1ToV2(Database& database) {
    return migrate<SiteRule>(database, u"migrateV1ToV2"_s, convertRule);
}

QCoro::Task<qsizetype> migrateV2ToV3(Database& database) {
    return migrate<FavoriteItem>(database, u"migrateV2ToV3"_s, addNetworkSwitch);
}

QCoro::Task<qsizetype> migrateV3ToV4(Database& database) {
    return migrate<FavoriteItem>(database, u"migrateV3ToV4"_s, moveToCurrentId);
}

QList<DiscoverRule> convertDiscoverRule(const SiteRule& rule) {
    const QString name = textOrNull(rule.siteName);
    QList<DiscoverRule> tabs;
    try {
        if (rule.discoverRule) tabs = tabsOfLegacyRule(*rule.discoverRule);
    } catch (const Error& error) {
        logLine(u"转换失败[%1] e:%2"_s.arg(name, errorText(error)));
    }
    for (const DiscoverRule& tab : tabs) logLine(u"[%1] flters:%2"_s.arg(name, *tab.searchRule->moreKeys));
    return tabs.isEmpty() ? rule.discoverRules.value_or(tabs) : tabs;
}

std::optional<SearchRule> convertSearchRule(const SiteRule& rule) {
    auto converted = rule.searchRule;
    if (!converted || !converted->moreKeys) return converted;
    try {
        const auto groups = ItemMoreKeys::fromJson(jsonDecode(*converted->moreKeys)).list;
        if (groups && !groups->isEmpty() && !groups->first().requestFilters.isEmpty()) {
            converted->moreKeys = groups->first().toMoreKeys();
        }
    } catch (const Error&) {
        // Not the legacy form: the text is the rule author's to mend.
    }
    return converted;
}

}  // namespace qoru
