/*
 * Loads a page in a hidden web view and returns its HTML, a script's result or the address of a
 * matching resource as the response. A HiddenPage lives for one request, and its events, timers
 * and script all report to one completer, which the request awaits. The URL and headers are
 * checked before anything is logged or loaded, and the options are read even before that.
 */
#include "api/http/webview_request.h"

#include <QTimer>

#include "api/http/http_client.h"
#include "api/http/http_log.h"
#include "api/http/request_body.h"
#include "api/http/request_checks.h"
#include "utils/log.h"
#include "utils/regexp.h"
#include "web_view/webview_controller.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr milliseconds kDefaultDelay = 1s;
constexpr milliseconds kLongestDelay = 24h;
constexpr milliseconds kUsualTimeout = 30s;
constexpr milliseconds kLeastLoadingTime = 15s;
constexpr int kOk = 200;
constexpr milliseconds kPatternSlice{50};
constexpr auto kHtmlScript = "window.document.getElementsByTagName('html')[0].outerHTML;"_L1;

std::optional<RegExp> regExpOption(const Json& options, std::string_view key) {
    const auto pattern = jsonStrict<QString>(options, key);
    return pattern ? std::optional(RegExp(*pattern)) : std::nullopt;
}

milliseconds delayOption(const Json& options) {
    // A missing delay is one second; a negative one becomes 0.
    const milliseconds delay(jsonStrict<qint64>(options, "webviewJsDelay").value_or(kDefaultDelay.count()));
    return std::clamp(delay, 0ms, kLongestDelay);
}

HttpError::Kind errorKind(WebErrorStatus status) {
    switch (status) {
    case WebErrorStatus::certificateIsInvalid: return HttpError::Kind::badCertificate;
    case WebErrorStatus::timeout: return HttpError::Kind::connectionTimeout;
    case WebErrorStatus::cannotConnect:
    case WebErrorStatus::hostNameNotResolved: return HttpError::Kind::connectionError;
    default: return HttpError::Kind::client;
    }
}

// Runs detached from its caller, so it takes its arguments by value to have them in its own frame.
// Whatever goes wrong is passed to the completer, since nobody awaits this coroutine.
QCoro::Task<> completeWithScript(Completer<QString> text, QCoro::Task<Json> script, bool mayGiveNothing) {
    try {
        const Json result = co_await script;
        // Null is an error only for the rule's own script. For the built-in one it becomes an
        // empty text.
        if (result.is_null() && !mayGiveNothing) throw Error(u"错误:webviewJs脚本执行结果为空"_s);
        if (!result.is_null() && !result.is_string()) throwWrongJsonKind("webviewJs", result);
        text.complete(jsonAs<QString>(result).value_or(QString()));
    } catch (const std::exception&) {
        text.fail(std::current_exception());
    }
}

/// A hidden view and what is wanted of it. Its timers and the view end with it.
class HiddenPage {
public:
    explicit HiddenPage(const Json& options)
        : sourceRegex_(regExpOption(options, "sourceRegex")),
          notSourceRegex_(regExpOption(options, "notSourceRegex")),
          script_(jsonStrict<QString>(options, "webviewJs")),
          delay_(delayOption(options)) {}

    QCoro::Task<QString> load(const RequestOptions& request) {
        WebviewController::ResourceCallback onResource;
        // Without sourceRegex the view gets an empty callback, which is why onResourceRequested
        // may use the pattern unchecked.
        if (sourceRegex_) onResource = std::bind_front(&HiddenPage::onResourceRequested, this);
        view_.initialize(std::move(onResource));
        view_.setUserAgent(request.headers.value(u"user-agent").value_or(kDefaultUserAgent));
        // The signals are connected before the load starts, so none of its events is missed. The
        // delay gives the page's scripts time to run after navigation has completed.
        QObject::connect(&view_, &WebviewController::loadingStateChanged, &view_, [this](LoadingState state) {
            if (state == LoadingState::navigationCompleted) after(delay_, [this] { read(); });
        });
        QObject::connect(&view_, &WebviewController::loadError, &view_, [this](const WebLoadError& error) {
            text_.fail(HttpError(errorKind(error.status), error.description));
        });

        WebviewController::Headers headers;
        for (const auto& [name, value] : request.headers) headers.emplaceBack(name, value);
        logLine(u"headers:"_s + jsonEncode(request.headers.toJson()));
        view_.loadUrlWithResourceRequest(request.uri(), headers, request.method, request.data);
        // Counts from the start of the load, not from the end of navigation.
        after(webviewTimeout(delay_), [this] { text_.fail(Error(u"网络错误!加载超时"_s)); });
        return text_.take();
    }

private:
    void after(milliseconds wait, const std::function<void()>& action) {
        // The view is the timer's context object, so an action that is still pending when the page
        // goes is never run on a dead object.
        QTimer::singleShot(wait, Qt::PreciseTimer, &view_, action);
    }

    void onResourceRequested(const QString& url) {
        logLine(u"[onWebResourceRequested] "_s + url);
        try {
            // On the UI thread, for every resource: an address is short, and a pattern that takes this long on
            // one backtracks without end.
            const RegExpTimeSlice slice(kPatternSlice);
            // notSourceRegex is a veto: an address that both patterns match is passed over.
            if (sourceRegex_->hasMatch(url) && !(notSourceRegex_ && notSourceRegex_->hasMatch(url)))
                text_.complete(url);
        } catch (const RegExpSliceSpent&) {
            text_.fail(LimitError(u"sourceRegex 或 notSourceRegex 回溯过多，已停止匹配"_s));
        } catch (const std::exception&) {
            // Errors go to the waiting request and do not escape into the view's callback.
            text_.fail(std::current_exception());
        }
    }

    void read() {
        // With sourceRegex alone the page's content is not wanted, and the request waits for a
        // matching address, an error or the timeout. With webviewJs as well, the script's result
        // may also end it.
        if (!script_ && sourceRegex_) return;
        detach(completeWithScript(text_, view_.executeScript(script_.value_or(kHtmlScript)), !script_));
    }

    const std::optional<RegExp> sourceRegex_;
    const std::optional<RegExp> notSourceRegex_;
    const std::optional<QString> script_;
    const milliseconds delay_;
    const Completer<QString> text_;
    // Declared last: the options are parsed before a view is made, and on the way out the view
    // goes first, while the members its callbacks use still exist.
    WebviewController view_{WebViewKind::hidden};
};

}  // namespace

// The parameters are taken by value because the coroutine uses them after the caller may have gone
// on.
QCoro::Task<HttpResponse> webviewRequestWithWindows(QString url, HeaderFields headers, Json options, QString method,
                                                    std::optional<QString> params) {
    HiddenPage page(options);
    // The view's answer carries no status here, so every page that loads counts as 200.
    HttpResponse response{.statusCode = kOk};
    response.requestOptions = {.path = url, .method = method, .headers = headers, .data = params};
    requireSendable(response.requestOptions.uri(), headers);
    if (httpLog().open) {
        httpLog().urls.append({url, method});
        httpLog().requests.append(headers);
    }
    // The page is a local of this coroutine, so the view stays until the result is here and ends
    // with the request.
    response.webviewText = co_await page.load(response.requestOptions);
    co_return response;
}

// Null gives no body and a text goes out unchanged. {"a":1} becomes JSON or the form "a=1" by its
// content type, and an empty text when there is none. A list under a content type other than JSON
// is refused, as it cannot be a form.
std::optional<QString> webviewPostData(const Json& body, const HeaderFields& headers) {
    const auto contentType = headers.value(u"content-type");
    if (!body.is_null() && !body.is_string()) {
        if (!contentType) return u""_s;
        if (!isJsonContentType(*contentType)) requireJsonObject(body, "body");
    }
    return serializeBody(body, contentType.value_or(QString()));
}

// The timeout is longer than the delay in either case, so that the page can still be read: a delay
// of 1 s gives 29 s, one of 20 s gives 35 s.
milliseconds webviewTimeout(milliseconds delay) {
    return delay < kLeastLoadingTime ? kUsualTimeout - delay : delay + kLeastLoadingTime;
}

}  // namespace qoru
