#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "api/http/http_response.h"
#include "model/site_rule.h"
#include "utils/json.h"

namespace qoru {

/// Turns the request specs of a rule into requests.
class AnalyzeUrl {
public:
    AnalyzeUrl() = delete;

    /// Sends the request that the spec names: a URL, or an object with "url", "method", "headers", "body",
    /// "encoding", "cacheTime", "forbidRedirect" and the web view's keys, in any case. Null, "null" and an
    /// object without a URL send nothing, and are answered with HttpResponse::kNoRequest.
    /// Fails with HttpError for the network, and with another Error for a spec that makes no sense.
    static QCoro::Task<HttpResponse> urlRuleParser(Json spec, SiteRule rule);

    /// Whether the URL goes to the rule's own host: that of its `host`, or a subdomain of it.
    static bool isRulesOwnHost(const SiteRule& rule, const QString& url);

    /// The rule's header fields for a request to the URL. Cookie and Authorization hold the rule's
    /// login, so they go only to its own host; the other fields go everywhere.
    static HeaderFields ruleHeadersFor(const SiteRule& rule, const QString& url);

    /// A link as an absolute URL; empty for an empty link and for "null". Never fails: a link that
    /// cannot be resolved comes back trimmed.
    static QString urlFix(const QString& url, const QString& host);

    /// A picture string with its address made absolute as by `urlFix`. The header fields that may follow
    /// the address, from its first ",{" on, stay as they are; an inline picture (";base64,") stays whole.
    static QString pictureUrlFix(const QString& picture, const QString& host);

    /// Hexadecimal digits with "%" before each pair.
    static QString urlEncode(const QString& hexDigits);

    /// Whether the text is one of the ways in which rules say "no address".
    static bool urlIsEmpty(const QString& url);
};

}  // namespace qoru
