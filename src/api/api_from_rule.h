#pragma once

#include <QCoro/QCoroTask>

#include <stop_token>

#include "api/detail_item.h"
#include "api/rule_result.h"
#include "model/search_item.h"
#include "model/site_rule.h"
#include "utils/json.h"

namespace qoru {

/// The one entry to the rule engine: runs a site's rules against the site. For the UI thread.
///
/// Each call has a script engine of its own, may run beside others and may outlive this object. A
/// failing field rule only leaves its field empty; any other failure fails the call.
class APIFromRule {
public:
    /// When `cancel` is stopped (see Canceller), the calls end with CancelledError, whatever they wait for.
    explicit APIFromRule(SiteRule siteRule, std::stop_token cancel = {})
        : siteRule_(std::move(siteRule)), cancel_(std::move(cancel)) {}

    const SiteRule& siteRule() const { return siteRule_; }

    /// Always has data. Pages count from 1; with a next-page rule, a later page is the one that the last
    /// search of this rule for this keyword pointed to. `filterScript` is a statement that may set
    /// `params.filters`.
    QCoro::Task<RuleResult<QList<SearchItem>>> search(QString keyword, qint64 page = 1,
                                                      QString filterScript = u"1+1"_s) const;

    /// One page of a tab. `query` may hold "filters" and "tabIndex". No data when the rule has no tabs.
    QCoro::Task<RuleResult<QList<SearchItem>>> discover(Json query, std::optional<SearchRule> tabRule,
                                                        qint64 page = 1) const;

    /// `queryInfo` is SearchItem::toJsonParse. No data for a page without a body, without a detail rule,
    /// and with one that reads no field, unless `queryInfo` has "debug".
    QCoro::Task<RuleResult<DetailItem>> detail(Json queryInfo) const;

    /// The chapters of all pages, those of one road together. No data without a chapter rule.
    QCoro::Task<ChapterResult> chapter(Json queryInfo) const;

    /// The lines, pictures or media URLs of all pages. `chapter` is the short form of ChapterItem::toJson.
    /// No data without a content rule.
    QCoro::Task<RuleResult<QStringList>> content(Json chapter) const;

private:
    SiteRule siteRule_;
    std::stop_token cancel_;
};

}  // namespace qoru
