/*
 * Builds one list for each discover rule of a site, and handles the site's login. The lists share
 * one immutable site rule with the page. A login therefore makes a new rule, hands it to each list
 * and then stores it.
 */
#include "page/discover/discover_search_controller.h"

#include <QPointer>

#include "database/site_rule_manage.h"
#include "page/common/site_login.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

QList<DiscoverRule> tabsOf(const SiteRule& rule) {
    return rule.discoverRules.value_or(QList<DiscoverRule>());
}

}  // namespace

DiscoverSearchController::DiscoverSearchController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Discover/DiscoverSearchPage"_s),
      siteRule_(std::make_shared<SiteRule>(arguments.required<SiteRule>("siteRule"))),
      listItem_({{"list", [](const std::shared_ptr<ListDataItem>& list) { return QVariant::fromValue(list.get()); }}}) {
    for (const DiscoverRule& tab : tabsOf(*siteRule_)) {
        // The index is read before the append below, so it is this tab's own position: 0 for the
        // first, 1 for the second. The search rule is captured by value, as the fetch outlives the
        // loop.
        const auto fetch = [rule = tab.searchRule, index = listItem_.size()](const APIFromRule& api,
                                                                             const Json& filterMap, qint64 page) {
            return api.discover({{"filters", filterMap}, {"tabIndex", index}}, rule, page);
        };
        listItem_.append(
            {std::make_shared<ListDataItem>(navigator, siteRule_, tab.searchRule.value_or(SearchRule()), fetch)});
    }
}

QStringList DiscoverSearchController::titles() const {
    QStringList titles;
    // Walks the rules in the order the constructor did, so title i belongs to list i.
    for (const DiscoverRule& tab : tabsOf(*siteRule_)) titles.append(textOrNull(tab.name));
    return titles;
}

bool DiscoverSearchController::canLogin() const {
    return !Utils::empty(siteRule_->loginUrl);
}

void DiscoverSearchController::selectTab(int index) {
    if (!listItem_.at(index) || index == currentTab_) return;
    currentTab_ = index;
    emit currentTabChanged();
}

void DiscoverSearchController::openSearch() {
    navigator().open(u"/discover/searchOnSite"_s, {"siteRule", *siteRule_});
}

void DiscoverSearchController::login() {
    if (canLogin()) detach(awaitLogin());
}

QCoro::Task<> DiscoverSearchController::awaitLogin() {
    const QPointer alive(this);
    // A copy to change, since loads and lists may still hold the current rule.
    SiteRule rule = *siteRule_;
    try {
        const std::optional<QString> headers = co_await headersAfterLogin(navigator(), rule);
        // Without headers nothing is changed or stored.
        if (!alive || !headers) co_return;
        rule.httpHeaders = headers;
        siteRule_ = std::make_shared<SiteRule>(rule);
        // The lists switch before the rule is stored, so their next loads use the new headers even
        // if storing fails. No member is touched after the last wait, which is why it needs no
        // second check of the page.
        for (const auto& list : listItem_.rows()) list->setSiteRule(siteRule_);
        co_await SiteRuleManage::update(rule);
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

}  // namespace qoru
