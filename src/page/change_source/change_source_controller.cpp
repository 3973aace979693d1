#include "page/change_source/change_source_controller.h"

#include <algorithm>

namespace qoru {
namespace {

/// Someone who opened the page by mistake can leave before every site is asked.
constexpr std::chrono::seconds kPause{1};

}  // namespace

ChangeSourceController::ChangeSourceController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.ChangeSource/ChangeSourcePage"_s) {
    const auto item = arguments.required<std::shared_ptr<SearchItem>>("searchItem");
    keyword_ = item->nameOnSite().value_or(QString());
    const auto isOwn = [&](const auto& rule) { return rule->siteId == item->siteId; };
    if (!item->siteType) {
        const auto own = std::ranges::find_if(useSiteRules_, isOwn);
        item->siteType = own == useSiteRules_.end() ? SiteType::manga : (*own)->siteType;
    }
    std::erase_if(useSiteRules_, [&](const auto& rule) { return isOwn(rule) || rule->siteType != item->siteType; });

    connect(&search_, &SiteSearch::answered, this, &ChangeSourceController::addHits);
    pause_.setSingleShot(true);
    pause_.callOnTimeout(this, [this] { search_.start(useSiteRules_, keyword_); });
}

QString ChangeSourceController::progressText() const {
    return u"正在搜索 %1%"_s.arg(hasRules() ? qRound(100.0 * double(answered_) / double(useSiteRules_.size())) : 0);
}

void ChangeSourceController::pick(int row) {
    if (const SearchResultItem* hit = searchItems_.at(row)) closeWith(*hit->searchItem);
}

void ChangeSourceController::onInit() {
    pause_.start(kPause);
}

QCoro::Task<> ChangeSourceController::onClose() {
    pause_.stop();
    search_.stop();
    co_return;
}

void ChangeSourceController::addHits(ItemListModel::Items hits) {
    std::erase_if(hits,
                  [&](const auto& hit) { return !passesFilter(*hit.searchItem, keyword_, SearchOption::normal); });
    searchItems_.append(hits);
    ++answered_;
    emit progressChanged();
}

}  // namespace qoru
