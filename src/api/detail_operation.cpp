/*
 * Fetches an item's detail page and reads the rule's fields from its body. The prelude gets the
 * item's URL and data before the fetch, and one analyzer of the fetched body then serves the field
 * rules in turn. A missing rule or one that reads nothing ends the call before any request is
 * made.
 */
#include <algorithm>

#include "api/api_from_rule.h"
#include "api/operation_frame.h"
#include "utils/utils.h"

namespace qoru {

namespace {

using DetailResult = RuleResult<DetailItem>;

// The request address does not count as a field, so a rule with nothing else reads nothing. A
// script in `jsParse` alone is enough to have the page fetched.
bool readsNothing(const DetailRule& rule) {
    const auto fields = {rule.cover, rule.desc, rule.author, rule.url, rule.tags, rule.jsParse};
    return std::ranges::all_of(fields, Utils::empty);
}

QCoro::Task<DetailResult> runDetail(SiteRule site, std::stop_token cancel, Json queryInfo) {
    if (!site.detailRule) co_return DetailResult();
    const DetailRule& rule = *site.detailRule;
    if (readsNothing(rule) && jsonMember(queryInfo, "debug").is_null()) co_return DetailResult();
    const QString url = jsonStrict<QString>(queryInfo, "detailUrl").value_or(QString());
    PageRequest request{.urlText = OperationFrame::urlTextOr(rule.requestUrl, url),
                        .bodyIsResult = false,
                        .label = u"detailRule.requestUrl"_s};
    // Lets the request text refer to the item's own URL as "$result".
    request.placeholders.emplace_back(u"$result"_s, url);

    OperationFrame frame(site, cancel);
    co_await frame.runItemPrelude(url, queryInfo);
    const bool fetched = co_await frame.fetch(std::move(request));
    if (!fetched) co_return DetailResult();

    AnalyzerManager analyzer = frame.analyzerOf(frame.page().body);
    DetailItem item;
    // An empty rule is skipped, so that its field stays absent instead of becoming an empty text.
    if (!Utils::empty(rule.author)) item.author = co_await analyzer.getString(rule.author, u"detailRule.author"_s);
    if (!Utils::empty(rule.desc)) item.desc = co_await analyzer.getString(rule.desc, u"detailRule.desc"_s);
    if (!Utils::empty(rule.cover)) {
        item.cover = frame.coverUrl(co_await analyzer.getString(rule.cover, u"detailRule.cover"_s));
    }
    if (!Utils::empty(rule.tags)) item.tags = co_await analyzer.getString(rule.tags, u"detailRule.tags"_s);
    // Only a rule with a request of its own may give the item another URL.
    if (!Utils::empty(rule.requestUrl)) item.detailUrl = co_await analyzer.getString(rule.url, u"detailRule.url"_s);
    co_return frame.result(std::move(item));
}

}  // namespace

QCoro::Task<DetailResult> APIFromRule::detail(Json queryInfo) const {
    return runDetail(siteRule_, cancel_, std::move(queryInfo));
}

}  // namespace qoru
