/*
 * Searches one site and switches between the history and the hits. A search records the keyword,
 * clears the old hits and then has the list refresh. The list's fetch reads keyword_ at each load,
 * so further pages follow the same keyword.
 */
#include "page/discover/search_on_site_controller.h"

#include "page/common/filter_map.h"

namespace qoru {

SearchOnSiteController::SearchOnSiteController(Navigator& navigator, const RouteArguments& arguments)
    : SearchOnSiteController(navigator, arguments.required<SiteRule>("siteRule"),
                             arguments.optional<QString>("searchKeyWord")) {}

SearchOnSiteController::SearchOnSiteController(Navigator& navigator, const SiteRule& rule,
                                               std::optional<QString> searchKeyWord)
    : PageController(navigator, u"Qoru.Discover/SearchOnSitePage"_s),
      searchKeyWord_(std::move(searchKeyWord)),
      searchListItem_(navigator, std::make_shared<SiteRule>(rule), rule.searchRule.value_or(SearchRule()),
                      [this](const APIFromRule& api, const Json& filterMap, qint64 page) {
                          return api.search(keyword_, page, filterScript(filterMap));
                      }) {}

void SearchOnSiteController::onInit() {
    // An empty keyword that was passed is searched too; only an absent one is not.
    if (searchKeyWord_) search(*searchKeyWord_);
}

void SearchOnSiteController::search(const QString& keyword) {
    history_.add(keyword);
    // Must precede the refresh, whose fetch reads the keyword set here.
    setKeyword(keyword, true);
    searchListItem_.refreshController()->callRefresh();
}

void SearchOnSiteController::setKeyword(const QString& keyword, bool showSearchList) {
    // Also stops a running load, so that hits of the old keyword cannot arrive under the new one.
    searchListItem_.clear();
    keyword_ = keyword;
    showSearchList_ = showSearchList;
    emit changed();
}

}  // namespace qoru
