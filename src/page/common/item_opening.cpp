/*
 * Finds the rule of an item and opens the page that shows it. The rule's site type picks the
 * reader's route, while the detail page has one route for all types. Rule and item travel together
 * as route arguments, and the item goes as a shared pointer, so page and caller can work on the
 * same object. Standard exceptions thrown on the way to a page end in a toast.
 */
#include "page/common/item_opening.h"

#include "database/item_records.h"
#include "database/site_rule_manage.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

// Nothing for a type without a reader; openContent then goes to "/empty" and passes no arguments.
std::optional<QString> readerRoute(qint64 siteType) {
    switch (siteType) {
    case SiteType::manga: return u"/manga"_s;
    case SiteType::audio: return u"/audio"_s;
    case SiteType::video: return u"/video"_s;
    case SiteType::rss: return u"/rss"_s;
    case SiteType::novel: return u"/novel"_s;
    default: return std::nullopt;
    }
}

RouteArguments argumentsOf(const SiteRule& rule, const std::shared_ptr<SearchItem>& item) {
    return RouteArguments("siteRule", rule).with("searchItem", item);
}

}  // namespace

QCoro::Task<std::optional<SiteRule>> findRuleOf(SearchItem item) {
    // A local item without a site type counts as a novel.
    if (item.isLocalBook()) co_return SiteRuleManage::getLocalRule(item.siteType.value_or(SiteType::novel));
    const QString siteId = item.siteId.value_or(QString());
    co_return co_await SiteRuleManage::findSiteRuleWithId(siteId);
}

QCoro::Task<> openContent(Navigator& navigator, SiteRule rule, std::shared_ptr<SearchItem> item,
                          std::optional<qint64> chapterIndex) {
    try {
        // Must run before the asked chapter is applied, so that the request has the last word on
        // the place.
        ItemRecords::catchUp(*item);
        // Asking for the chapter the item already stands at keeps its position: at chapter 4,
        // asking for 4 changes nothing, while asking for 5 sets the position to 0.
        if (chapterIndex && chapterIndex != item->durChapterIndex) {
            item->durChapterIndex = chapterIndex;
            item->durContentIndex = 0;
        }
        const std::optional<QString> reader = readerRoute(rule.siteType);
        const QString route = reader.value_or(u"/empty"_s);
        const RouteArguments arguments = reader ? argumentsOf(rule, item) : RouteArguments();
        co_await navigator.toNamed(route, arguments);
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

QCoro::Task<> openDetailPage(Navigator& navigator, SiteRule rule, std::shared_ptr<SearchItem> item) {
    try {
        co_await navigator.toNamed(u"/detail"_s, argumentsOf(rule, item));
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

}  // namespace qoru
