/*
 * Runs a keyword search over many sites and shows the hits that pass the chosen filter. search()
 * fixes the keyword and filter, empties both result lists and starts the sites; each answer then
 * comes back through addHits(). The unfiltered hits are kept, so a changed filter is applied to
 * them without a new search. Opening a hit looks up its rule first and then hands the shared item
 * to the reader or detail page.
 */
#include "page/global_search/global_search_controller.h"

#include <QPointer>

#include "database/app_data_unique_mange.h"
#include "page/common/item_opening.h"
#include "page/common/options_dialog.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

const AppDataUnique& settings() {
    return AppDataUniqueMange::appDataUnique();
}

}  // namespace

GlobalSearchController::GlobalSearchController(Navigator& navigator)
    : PageController(navigator, u"Qoru.GlobalSearch/GlobalSearchPage"_s) {
    connect(&search_, &SiteSearch::answered, this, &GlobalSearchController::addHits);
}

int GlobalSearchController::searchDisplayType() const {
    return int(optionAt<DisplayType>(settings().searchDisplayType));
}

void GlobalSearchController::search(const QString& keyword) {
    history_.add(keyword);
    keyword_ = keyword;
    // Keyword, filter and empty lists must be in place before the search starts, because addHits()
    // works with them.
    searchOption_ = optionAt<SearchOption>(settings().searchFilter);
    searchResults_.clear();
    filterResults_.reset();
    showSearchList_ = true;

    const auto type = optionAt<SearchSiteRuleType>(settings().sourceType);
    // A copy is narrowed down, so the full set remains for a later search with another site type.
    SiteSearch::Rules useSiteRules = allSiteRules_;
    std::erase_if(useSiteRules, [type](const auto& rule) { return !selects(type, *rule); });
    search_.start(useSiteRules, keyword);
    // Comes after the start, so that `searching` is read with the new count of pending sites.
    emit stateChanged();
}

void GlobalSearchController::showHistory() {
    // Signals only when the results were in fact showing.
    if (std::exchange(showSearchList_, false)) emit stateChanged();
}

QCoro::Task<> GlobalSearchController::onClose() {
    search_.stop();
    co_return;
}

void GlobalSearchController::addHits(const ItemListModel::Items& hits) {
    searchResults_.insert(searchResults_.end(), hits.begin(), hits.end());
    filterResults_.append(filtered(hits));
    // While sites are pending, new rows reach the view through the list model; the state changes
    // only with the last answer.
    if (!searching()) emit stateChanged();
}

ItemListModel::Items GlobalSearchController::filtered(ItemListModel::Items hits) const {
    std::erase_if(hits, [this](const auto& hit) { return !passesFilter(*hit.searchItem, keyword_, searchOption_); });
    return hits;
}

QCoro::Task<> GlobalSearchController::askForOptions() {
    const QPointer alive(this);
    co_await navigator().push(std::make_unique<SearchOptionPage>(navigator()));
    if (!alive) co_return;
    const auto chosen = optionAt<SearchOption>(settings().searchFilter);
    // The exchange yields the previous filter, so the list is rebuilt only if the choice differs
    // from it.
    if (std::exchange(searchOption_, chosen) != chosen) filterResults_.reset(filtered(searchResults_));
    emit searchDisplayTypeChanged();
}

QCoro::Task<> GlobalSearchController::open(int row, bool inReader) {
    if (!filterResults_.at(row)) co_return;
    const QPointer alive(this);
    const std::shared_ptr<SearchItem> item = filterResults_.at(row)->searchItem;
    // Not the rule that found it: the item may have changed its source since.
    const auto rule = co_await findRuleOf(*item);
    // During the lookup the page may have closed or another page may have come on top, for
    // instance after a second tap. Nothing is opened then.
    if (!alive || navigator().top() != this) co_return;
    if (!rule) co_return Utils::toast(kNoRuleMessage);

    if (inReader) {
        co_await openContent(navigator(), *rule, item);
    } else {
        co_await openDetailPage(navigator(), *rule, item);
    }
    // The opened page worked on the same shared item and may have changed what its row shows.
    if (alive) filterResults_.refresh();
}

}  // namespace qoru
