/*
 * Runs a site's content rule over the pages of a chapter and joins their texts into one list.
 * Paging fetches the pages and decides whether there is another; a page with only blank texts also
 * ends the loop. Where a page is nothing but a stream address, that address takes the place of
 * what the rule found.
 */
#include <algorithm>

#include "api/api_from_rule.h"
#include "api/paging.h"
#include "utils/utils.h"

namespace qoru {

namespace {

using ContentResult = RuleResult<QStringList>;

// An empty list is blank too, since the test then has nothing to fail on.
bool isBlank(const QStringList& texts) {
    return std::ranges::all_of(texts, [](const QString& text) { return std::ranges::all_of(text, isWhiteSpace); });
}

/// Some media sites answer with nothing but the address of the stream.
bool isBareAddress(const SiteRule& site, const QString& body) {
    return site.siteType != SiteType::manga && Utils::empty(site.contentRule->content) &&
           (body.startsWith(u"http://") || body.startsWith(u"https://"));
}

QCoro::Task<ContentResult> runContent(SiteRule site, std::stop_token cancel, Json chapter) {
    if (!site.contentRule) co_return ContentResult();
    const ContentRule& rule = *site.contentRule;

    OperationFrame frame(site, cancel);
    Paging paging(frame, {rule.requestUrl, rule.nextUrl, rule.moreKeys, u"contentRule"_s, u"正在执行页数:"_s},
                  jsonStrict<QString>(chapter, "url").value_or(QString()), chapter);
    QStringList texts;
    while (co_await paging.next()) {
        QStringList found = co_await paging.analyzer().getStringList(rule.content, u"contentRule.content"_s);
        if (isBareAddress(site, frame.page().body)) found = QStringList(frame.page().body);
        // Texts of earlier pages are kept. A blank first page gives an empty list, which still
        // counts as data.
        if (isBlank(found)) break;
        texts += found;
    }
    co_return frame.result(std::move(texts));
}

}  // namespace

QCoro::Task<ContentResult> APIFromRule::content(Json chapter) const {
    return runContent(siteRule_, cancel_, std::move(chapter));
}

}  // namespace qoru
