#pragma once

#include <QDeadlineTimer>

#include "api/analyzer/analyzer_manager.h"
#include "api/request_template.h"
#include "api/rule_result.h"
#include "api/script/qo_js_engine.h"

namespace qoru {

/// How an operation asks for one page.
struct PageRequest {
    QString urlText;            ///< A URL, a JSON spec, or "@js:" and a script that returns either.
    Placeholders placeholders;  ///< Besides "$host".
    bool trimsUrl = false;
    bool readsRedirects = false;       ///< Otherwise a redirect that was not followed is an empty page.
    bool bodyIsResult = true;          ///< Whether the scripts' global `result` becomes the body.
    std::optional<QString> logPrefix;  ///< When present, the URL goes to the console behind it.
    QString label;                     ///< Names a URL script in messages, such as "searchRule.requestUrl".
};

/// What the rule operations share: the script engine of one call, fetching a page, and the conventions
/// of fields. It lives in the operation's coroutine, so the engine closes on every way out.
class OperationFrame {
public:
    OperationFrame(SiteRule siteRule, const std::stop_token& cancel);

    const SiteRule& siteRule() const { return siteRule_; }
    QoJsEngine& engine() { return engine_; }

    /// Declares the scripts' globals `params` and `config`. The statements run before and after the
    /// rule's host, login URL and headers go into `config`.
    QCoro::Task<Json> runPrelude(const QString& before, const QString& after = {});

    /// The prelude of an operation on one item or chapter, whose `url` is the scripts' first `result`.
    QCoro::Task<Json> runItemPrelude(const QString& url, const Json& queryInfo, const QString& statement = {});

    /// Makes the page the current one and shows it to the scripts. False, and nothing changes, when a
    /// body was due and none came.
    QCoro::Task<bool> fetch(PageRequest request);

    /// The current page, which must exist. Its body is empty only when none was due.
    const PageInfo& page() const { return *page_; }

    AnalyzerManager analyzerOf(RuleValue content) { return {std::move(content), engine_, siteRule_, cancel_}; }

    /// To be awaited for each entry of a list: lets the event loop come round now and then, and throws
    /// when the operation was cancelled.
    QCoro::Task<> breathe();

    /// Field rules swallow errors, so this comes before anything that they gave is kept. It also throws
    /// the ScriptLimitError of a script that ended the engine.
    void throwIfCancelled() const;

    template <typename Data>
    RuleResult<Data> result(Data data) const {
        throwIfCancelled();
        return {std::move(data), page_};
    }

    /// A cover's link made absolute. Throws TypeError when the rule has no host.
    QString coverUrl(const QString& link) const;

    /// Trimmed, and with each large gap as one ideographic space.
    static QString normalTitle(const QString& title);

    /// The first run of characters that are no white space; the text itself when it has none.
    static QString matchFirsttUrl(const QString& text);

    /// A rule's request URL, or else the URL of the item or chapter.
    static QString urlTextOr(const std::optional<QString>& requestUrl, const QString& fallback);

private:
    QCoro::Task<Json> specOf(PageRequest request);

    SiteRule siteRule_;
    std::stop_token cancel_;
    QoJsEngine engine_;
    std::optional<PageInfo> page_;
    QDeadlineTimer nextBreath_;
};

}  // namespace qoru
