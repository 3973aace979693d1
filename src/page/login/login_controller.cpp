/*
 * Loads a site rule's login address in a web view and closes the page with the cookies found for
 * it. The constructor only reads the rule and connects the view's signals. The view is set up
 * after a delay, and a reload tries that again for as long as it has not succeeded.
 */
#include "page/login/login_controller.h"

#include <QTimer>

#include "api/http/analyze_url.h"
#include "page/common/site_web_view.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {

LoginController::LoginController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Login/LoginPageWithWindows"_s) {
    if (const auto rule = arguments.optional<SiteRule>("siteRule")) {
        loginUrl_ = AnalyzeUrl::urlFix(rule->loginUrl.value_or(QString()), rule->host.value_or(QString()));
        userAgent_ = Utils::getHttpHeadersValue(rule->httpHeaders);
    }
    connect(&webview_, &WebviewController::loadError, this,
            [this](const WebLoadError& error) { error_ = error.description; });
    connect(&webview_, &WebviewController::loadingStateChanged, this,
            [this](LoadingState state) { setLoading(state != LoadingState::navigationCompleted); });
}

void LoginController::onInit() {
    QTimer::singleShot(kWebViewDelay, this, &LoginController::setUp);
}

void LoginController::finish() {
    detach(closeWithCookies());
}

void LoginController::reload() {
    setLoading(true);
    if (ready_) {
        webview_.reload();
    } else {
        setUp();
    }
}

void LoginController::setUp() {
    logLine(u"loginUrl:"_s + loginUrl_);
    try {
        if (loginUrl_.isEmpty()) throw Error(u"规则没有登录地址"_s);
        setUpSiteWebView(webview_, navigator(), userAgent_);
        webview_.loadUrl(loginUrl_);
        ready_ = true;
    } catch (const Error& error) {
        error_ = errorText(error);
    }
    // After a successful setup this stays true until the view reports `navigationCompleted`; after
    // a failed one no such report is due, so loading ends here.
    setLoading(ready_);
}

void LoginController::setLoading(bool loading) {
    loading_ = loading;
    // Only a new start clears the error. The `setLoading(false)` after a failed setup must leave
    // its text in place.
    if (loading) error_.clear();
    emit changed();
}

QCoro::Task<> LoginController::closeWithCookies() {
    const QPointer alive(this);
    QString cookies;
    // A view that was never set up is not asked, and the page closes with an empty string.
    if (ready_) cookies = co_await webview_.getCookies(loginUrl_);
    if (alive) closeWith(cookies);
}

}  // namespace qoru
