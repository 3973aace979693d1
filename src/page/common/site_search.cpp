/*
 * Spreads the rules of a search over a fixed number of lanes that run side by side, each asking
 * its sites one after another. Every answer goes out through `answered` as it comes, and a failed
 * site counts as an answer without hits. A stop token ties each lane to the search that began it.
 */
#include "page/common/site_search.h"

#include "api/api_from_rule.h"
#include "database/site_rule_manage.h"
#include "page/common/filter_map.h"
#include "utils/log.h"

namespace qoru {
namespace {

constexpr size_t kLaneCount = 10;

QCoro::Task<ItemListModel::Items> hitsOf(std::shared_ptr<const SiteRule> rule, QString keyword,
                                         std::stop_token cancel) {
    try {
        const QString moreKeys = rule->searchRule.value_or(SearchRule()).moreKeys.value_or(QString());
        const QString script = filterScript(convertFilters(moreKeys));
        const APIFromRule api(*rule, cancel);
        auto result = co_await api.search(keyword, 1, script);
        co_return ItemListModel::itemsOf(std::move(result.data).value_or(QList<SearchItem>()), rule);
    } catch (const std::exception&) {
        // Among many sites some always fail, and the user can do nothing about it here.
        co_return ItemListModel::Items();
    }
}

}  // namespace

bool passesFilter(const SearchItem& item, const QString& keyword, SearchOption option) {
    // A hit without a name can still pass by its author, but only under `normal`.
    if (option == SearchOption::none || (item.name && item.name->contains(keyword))) return true;
    return option == SearchOption::normal && item.author && item.author->contains(keyword);
}

SiteSearch::Rules SiteSearch::storedRules() {
    Rules rules;
    for (SiteRule& rule : SiteRuleManage::all()) rules.push_back(std::make_shared<const SiteRule>(std::move(rule)));
    return rules;
}

void SiteSearch::start(const Rules& rules, const QString& keyword) {
    stop();
    logLine(u"[useSiteRules] %1"_s.arg(rules.size()));
    // Set before the lanes start, as a lane runs at once up to its first wait.
    pending_ = int(rules.size());
    std::array<Rules, kLaneCount> lanes;
    // With 23 rules, lane 0 gets 0, 10 and 20, and lane 3 gets 3 and 13. With fewer than ten, the
    // spare lanes end at once.
    for (size_t index = 0; index < rules.size(); ++index) lanes[index % kLaneCount].push_back(rules[index]);
    for (Rules& lane : lanes) detach(runLane(std::move(lane), keyword, canceller_.token()));
}

QCoro::Task<> SiteSearch::runLane(Rules rules, QString keyword, std::stop_token cancel) {
    for (const auto& rule : rules) {
        const ItemListModel::Items hits = co_await hitsOf(rule, keyword, cancel);
        // Has to precede any use of a member: by now `pending_` may count a newer search, or this
        // object may be gone.
        if (cancel.stop_requested()) co_return;
        --pending_;
        emit answered(hits);
    }
}

}  // namespace qoru
