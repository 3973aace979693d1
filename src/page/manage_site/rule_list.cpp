/*
 * Filters a set of rules by a query and a type, keeps the ids of the selected ones and feeds the
 * rows that pass to a list model. The rows are pointers into `rules_`, and their "selected" role
 * looks into `selected_` when it is read, so a change to either has to be followed by `refresh` or
 * `showFromTop`. Both filter anew and emit `changed`; the first updates the rows, the second
 * restarts them after a new query or type.
 */
#include "page/manage_site/rule_list.h"

#include <algorithm>

#include "database/site_rule_manage.h"
#include "utils/utils.h"

namespace qoru {

QString displayName(const SiteRule& rule) {
    return Utils::empty(rule.siteName) ? u"未命名站点"_s : *rule.siteName;
}

RuleList::RuleList(std::function<QString(const SiteRule&)> badge)
    : shown_({
          {"name", [](const SiteRule* rule) { return displayName(*rule); }},
          {"summary",
           [](const SiteRule* rule) {
               return Utils::link(siteTypeLabel(rule->siteType), rule->host.value_or(QString())).toString();
           }},
          {"badge", [badge = std::move(badge)](const SiteRule* rule) { return badge(*rule); }},
          {"disabled", [](const SiteRule* rule) { return !rule->enable; }},
          {"selected", [this](const SiteRule* rule) { return selected_.contains(rule->siteId); }},
      }) {}

QStringList RuleList::typeLabels() {
    QStringList labels;
    // The place of a label in the list is the number that `setType` takes, so the enum has to run
    // from 0 to `disable` without gaps.
    for (int type = 0; type <= int(SiteManageType::disable); ++type) {
        labels.append(getDisplayTypeName(SiteManageType(type)));
    }
    return labels;
}

bool RuleList::allSelected() const {
    const auto isSelected = [this](const SiteRule* rule) { return selected_.contains(rule->siteId); };
    // `all_of` is true for an empty list, hence the test of the size first.
    return shown_.size() > 0 && std::ranges::all_of(shown_.rows(), isSelected);
}

QList<SiteRule> RuleList::selectedRules() const {
    QList<SiteRule> selected;
    for (const SiteRule& rule : rules_) {
        if (selected_.contains(rule.siteId)) selected.append(rule);
    }
    return selected;
}

std::optional<SiteRule> RuleList::at(int row) const {
    const auto* const rule = shown_.at(row);
    return rule ? std::optional(**rule) : std::nullopt;
}

void RuleList::setRules(QList<SiteRule> rules) {
    // The rows point into the former list until they have been updated.
    const QList<SiteRule> former = std::exchange(rules_, std::move(rules));
    QSet<QString> remaining;
    // `selectedRules` reads the new list here, so ids without a rule drop out: with a and b
    // selected, new rules b and c leave b.
    for (const SiteRule& rule : selectedRules()) remaining.insert(rule.siteId);
    selected_ = remaining;
    refresh();
}

void RuleList::setQuery(const QString& query) {
    query_ = query;
    showFromTop();
}

void RuleList::setType(int type) {
    type_ = SiteManageType(type);
    showFromTop();
}

void RuleList::toggle(int row) {
    const std::optional<SiteRule> rule = at(row);
    // `remove` is false when the id was not there, so one call both tests and unselects.
    if (rule && !selected_.remove(rule->siteId)) selected_.insert(rule->siteId);
    refresh();
}

void RuleList::toggleAll() {
    QSet<QString> shown;
    for (const SiteRule* rule : shown_.rows()) shown.insert(rule->siteId);
    // Hidden selections are untouched: with a hidden but selected, and b and c shown, one call
    // gives a, b, c and the next gives a again.
    selected_ = allSelected() ? selected_ - shown : selected_ + shown;
    refresh();
}

void RuleList::clearSelection() {
    selected_.clear();
    refresh();
}

std::vector<const SiteRule*> RuleList::matching() const {
    std::vector<const SiteRule*> matching;
    for (const SiteRule& rule : rules_) {
        if (selects(type_, rule) && SiteRuleManage::matchesSearch(rule, query_)) matching.push_back(&rule);
    }
    return matching;
}

void RuleList::showFromTop() {
    shown_.restart(matching());
    emit changed();
}

void RuleList::refresh() {
    shown_.update(matching());
    emit changed();
}

}  // namespace qoru
