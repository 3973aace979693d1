/*
 * Runs the steps that rule operations have in common, on one script engine for each frame. A
 * prelude comes first, because it declares the `params` and `config` that later scripts use.
 * fetch() then turns the URL text into a request spec, sends it, decodes the answer in the thread
 * pool, keeps it as the current page and shows it to the scripts. Only after a fetch that gave
 * true may page() be read. Cancellation is checked between the steps, since a script or a field
 * rule can end early without an error.
 */
#include "api/operation_frame.h"

#include <algorithm>

#include "api/analyzer/api_const.h"
#include "api/http/analyze_url.h"
#include "utils/cancellation.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {

namespace {

constexpr QLatin1StringView kScriptPrefix("@js:");

/// Short enough for ten operations to take turns without the window standing still.
constexpr std::chrono::milliseconds kTimeSlice{3};

// The statuses that lead to another URL. 300 and 304 are not among them, so their body is due like
// that of a 200.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct ReadPage {
    PageInfo info;
    Json variables;
};

// Called in the pool, since decoding and copying a large body takes time. The JSON is built before
// `info` is moved away.
ReadPage readPage(const HttpResponse& response, bool hasText) {
    PageInfo info{response.requestOptions, response.statusCode, response.headers,
                  hasText ? response.text() : QString()};
    Json variables = Json::object();
    jsonAppendMember(variables, "request", info.request());
    jsonAppendMember(variables, "response", info.response());
    return {std::move(info), std::move(variables)};
}

}  // namespace

// The engine is built from the member, as the parameter has been moved from by then. This relies
// on `siteRule_` being declared before `engine_`.
OperationFrame::OperationFrame(SiteRule siteRule, const std::stop_token& cancel)
    : siteRule_(std::move(siteRule)), cancel_(cancel), engine_(siteRule_, cancel) {}

QCoro::Task<Json> OperationFrame::runPrelude(const QString& before, const QString& after) {
    // The headers are the user's text: they reach the script as a string for JSON.parse, never as code.
    const QString headers = jsonEncode(jsonEncode(siteRule_.headerObject()));
    // The closing null is the value of the whole script, whatever the statements in `after`
    // evaluate to.
    const QString prelude =
        u"var params = {};\nvar config = {};\n%1\nconfig.host = %2;\nconfig.loginUrl = %3;\n"
        "config.httpHeaders = JSON.parse(%4);\n%5\nnull"_s.arg(before, jsonEncode(siteRule_.host),
                                                               jsonEncode(siteRule_.loginUrl), headers, after);
    return engine_.evaluate(prelude, false);
}

QCoro::Task<Json> OperationFrame::runItemPrelude(const QString& url, const Json& queryInfo, const QString& statement) {
    return runPrelude(u"var result = %1;\n%2"_s.arg(jsonEncode(url), statement),
                      u"params.queryInfo = %1;"_s.arg(jsonEncode(queryInfo)));
}

QCoro::Task<Json> OperationFrame::specOf(PageRequest request) {
    Json value = request.urlText;
    if (request.urlText.startsWith(kScriptPrefix)) {
        value = co_await engine_.evaluate(request.urlText.sliced(kScriptPrefix.size()), true, request.label);
    }
    if (request.logPrefix) logLine(*request.logPrefix + textForm(value));
    // A spec that a script returned as an object is used as it is; placeholders are filled in
    // texts only.
    if (!value.is_string()) co_return value;
    // Added last, so an entry of the same name from the caller would win: filling takes the first
    // match.
    request.placeholders.emplace_back(u"$host"_s, textOrNull(siteRule_.host));
    co_return requestSpecOf(value.get<QString>(), request.placeholders, request.trimsUrl);
}

QCoro::Task<bool> OperationFrame::fetch(PageRequest request) {
    Json spec = co_await specOf(request);
    throwIfCancelled();
    auto sending = AnalyzeUrl::urlRuleParser(std::move(spec), siteRule_);
    HttpResponse response = co_await unlessCancelled(std::move(sending), cancel_);

    const int status = response.statusCode;
    // With `readsRedirects` off, a 302 makes a page with empty text and the fetch gives true. A
    // 200 without a body gives false, and `page_` keeps the earlier page.
    const bool bodyIsDue = status != HttpResponse::kNoRequest && (request.readsRedirects || !isRedirect(status));
    if (bodyIsDue && !response.hasBody()) co_return false;
    auto decode = [response = std::move(response), bodyIsDue] { return readPage(response, bodyIsDue); };
    ReadPage read = co_await runInPool(std::move(decode));
    page_ = std::move(read.info);

    QString script = u"params.request = request; params.response = response;"_s;
    if (request.bodyIsResult) script += u"result = response.body;"_s;
    co_await engine_.evaluateWith(script, std::move(read.variables));
    // The slice starts anew here, so the time spent on the request does not count against the
    // first entries of a list.
    nextBreath_.setRemainingTime(kTimeSlice);
    co_return true;
}

QCoro::Task<> OperationFrame::breathe() {
    if (nextBreath_.hasExpired()) {
        co_await Utils::sleep(std::chrono::milliseconds::zero());
        nextBreath_.setRemainingTime(kTimeSlice);
    }
    // Checked last, because the operation can be cancelled during the sleep.
    throwIfCancelled();
}

void OperationFrame::throwIfCancelled() const {
    // The qualifier is needed: the plain name would find this method, which takes no argument.
    qoru::throwIfCancelled(cancel_);
    engine_.throwIfLimitMet();
}

QString OperationFrame::coverUrl(const QString& link) const {
    if (!siteRule_.host) throwWrongJsonKind("host", nullptr);
    return AnalyzeUrl::pictureUrlFix(link, *siteRule_.host);
}

QString OperationFrame::normalTitle(const QString& title) {
    const QString trimmed = trim(title);
    // Few titles have a large space, and looking for one is much cheaper than running the pattern.
    const auto mayBeLarge = [](QChar c, QChar next) { return c == u'\n' || (isWhiteSpace(c) && isWhiteSpace(next)); };
    // "a b" is returned at once, while "a\nb" and "a  b" go on to the pattern, which has the final
    // say.
    if (std::ranges::adjacent_find(trimmed, mayBeLarge) == trimmed.end()) return trimmed;
    return APIConst::largeSpaceRegExp().replaceAll(trimmed, u"\u3000"_s);
}

QString OperationFrame::matchFirsttUrl(const QString& text) {
    const QString rest = trimLeft(text);
    if (rest.isEmpty()) return text;
    // For "  /book/1 more" this gives "/book/1".
    return rest.left(std::ranges::find_if(rest, isWhiteSpace) - rest.begin());
}

QString OperationFrame::urlTextOr(const std::optional<QString>& requestUrl, const QString& fallback) {
    return Utils::empty(requestUrl) ? fallback : *requestUrl;
}

}  // namespace qoru
