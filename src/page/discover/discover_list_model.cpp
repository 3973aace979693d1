/*
 * Holds the enabled site rules in memory and derives the shown rows from them. A change in the
 * stored collection runs readRules, which replaces the held rules. A new query or type only
 * filters the held ones again, without reading the store.
 */
#include "page/discover/discover_list_model.h"

#include "api/http/analyze_url.h"
#include "database/site_rule_manage.h"
#include "model/options.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

QString hostOf(const SiteRule& rule) {
    return rule.host.value_or(QString());
}

QString iconOf(const SiteRule& rule) {
    return AnalyzeUrl::pictureUrlFix(rule.icon.value_or(QString()), hostOf(rule));
}

}  // namespace

DiscoverListModel::DiscoverListModel(Navigator& navigator)
    : PageController(navigator, u"Qoru.Discover/DiscoverListPage"_s),
      shownRules_({
          {"siteName", [](const SiteRule& rule) { return rule.siteName.value_or(QString()); }},
          {"host", hostOf},
          {"icon", iconOf},
          {"siteType", &SiteRule::siteType},
      }) {
    links_.reset({
        {u"网络导入"_s, u"/improtRule"_s},
        {u"新建站点"_s, u"/manageSite/editSite"_s},
        {u"站点管理"_s, u"/manageSite"_s},
    });
}

QStringList DiscoverListModel::typeLabels() {
    QStringList labels = {u"全部"_s};
    // Takes the types as one unbroken range, so the label of type t stands at index t + 1, behind
    // the entry for kAllTypes (-1).
    for (qint64 type = SiteType::manga; type <= SiteType::novel; ++type) labels.append(siteTypeLabel(type));
    return labels;
}

void DiscoverListModel::onInit() {
    SiteRuleManage::collection().watch(this, [this] { readRules(); });
}

void DiscoverListModel::getRulesByName(const QString& query) {
    query_ = query;
    showFromTop();
}

void DiscoverListModel::select(int siteType) {
    selectedType_ = siteType;
    showFromTop();
}

void DiscoverListModel::open(int row) {
    // A row that is not in the list yields null and opens nothing.
    if (const SiteRule* const rule = shownRules_.at(row)) navigator().open(u"/discover"_s, {"siteRule", *rule});
}

void DiscoverListModel::openLink(int row) {
    if (const Link* const link = links_.at(row)) navigator().open(link->route);
}

void DiscoverListModel::readRules() {
    try {
        // If this throws, the held rules, the shown rows and the damaged count all stay as they
        // were.
        ReadableRecords<SiteRule> readable = SiteRuleManage::readable();
        rules_ = std::move(readable.records);
        damaged_.setCount(readable.damaged.size());
    } catch (const std::exception& error) {
        return Utils::toast(Utils::getExceptionMessage(error));
    }
    // Dropped here rather than in matchingRules, so hasRules is false when every stored rule is
    // disabled, and does not depend on the query or the type.
    rules_.removeIf([](const SiteRule& rule) { return !rule.enable; });
    shownRules_.update(matchingRules());
    emit changed();
}

void DiscoverListModel::showFromTop() {
    shownRules_.restart(matchingRules());
    emit changed();
}

std::vector<SiteRule> DiscoverListModel::matchingRules() const {
    std::vector<SiteRule> matching;
    for (const SiteRule& rule : rules_) {
        // Type and query must both match, and the rows keep the order of rules_.
        const bool ofType = selectedType_ == kAllTypes || rule.siteType == selectedType_;
        if (ofType && SiteRuleManage::matchesSearch(rule, query_)) matching.push_back(rule);
    }
    return matching;
}

}  // namespace qoru
