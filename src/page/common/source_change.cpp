/*
 * Moves a work to another site in three steps: the user picks a hit, its detail and chapters are
 * fetched into a copy, and only then is the item's source replaced. An error before the last step
 * leaves the item as it was.
 */
#include "page/common/source_change.h"

#include "api/api_from_rule.h"
#include "page/common/item_loading.h"
#include "page/common/item_opening.h"
#include "utils/cancellation.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

/// A work can be read without its detail, so a failure here is only told.
QCoro::Task<> addDetail(SiteRule rule, std::shared_ptr<SearchItem> copy, std::stop_token cancel) {
    try {
        const APIFromRule api(std::move(rule), cancel);
        const auto result = co_await api.detail(copy->toJsonParse());
        if (result.data) mergeDetail(*copy, *result.data);
    } catch (const std::exception& error) {
        // A cancelled load ends without a toast.
        if (!cancel.stop_requested()) Utils::toast(u"加载详情"_s + Utils::getExceptionMessage(error));
    }
}

QCoro::Task<SiteRule> moveTo(SearchItem picked, std::shared_ptr<SearchItem> item, std::stop_token cancel) {
    const auto rule = co_await findRuleOf(picked);
    if (!rule) throw Error(kNoRuleMessage);

    // Shared with the detail task, which may still be running when `fetchChapters` throws.
    const auto copy = std::make_shared<SearchItem>(std::move(picked));
    // The task starts here, so detail and chapters load side by side, unless the chapter list
    // needs the URL that the detail gives.
    QCoro::Task<> detail = addDetail(*rule, copy, cancel);
    if (detailGivesUrl(*rule)) co_await detail;
    const auto fetched = co_await fetchChapters(*rule, *copy, cancel);
    if (!fetched) throw Error(u"获取章节为空"_s);
    // The detail has to be merged into the copy before the copy is stored.
    if (!detail.isReady()) co_await detail;

    // The last chance to cancel: `replaceSource` gets no token, so the replacement is not stopped
    // halfway by this one.
    throwIfCancelled(cancel);
    co_await ItemRecords::replaceSource(item, *copy, *fetched);
    co_return *rule;
}

}  // namespace

QCoro::Task<SourceChange> changeSourceOf(Navigator& navigator, std::shared_ptr<SearchItem> item,
                                         std::stop_token cancel) {
    SourceChange change;
    try {
        const RouteArguments arguments("searchItem", item);
        const auto picked = co_await navigator.toNamed<SearchItem>(u"/detail/changeSource"_s, arguments);
        if (!picked || cancel.stop_requested()) co_return change;
        const WaitDialog wait(navigator);
        change.rule = co_await moveTo(*picked, item, cancel);
        change.outcome = SourceChange::done;
    } catch (const std::exception& error) {
        // After a cancel the error is only its consequence, and the outcome stays `declined`.
        if (!cancel.stop_requested()) {
            Utils::toast(u"换源失败!"_s + errorText(error));
            change.outcome = SourceChange::failed;
        }
    }
    co_return change;
}

}  // namespace qoru
