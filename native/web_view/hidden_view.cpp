#include "hidden_view.h"

#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "request_interceptor.h"

namespace qoru {
namespace {

using namespace Qt::StringLiterals;

constexpr auto kAuthorization = "Authorization";

constexpr auto kUserAgentScript = R"js(
(userAgent => Object.defineProperties(Navigator.prototype, {
    userAgent: { get: () => userAgent },
    appVersion: { get: () => userAgent.replace(/^Mozilla\//, "") },
}))(%1);
)js"_L1;

/// Nothing is drawn, so a page that waits for a frame would wait for ever.
constexpr auto kAnimationFrameScript = R"js(
window.requestAnimationFrame = callback => setTimeout(() => callback(performance.now()), 16);
window.cancelAnimationFrame = id => clearTimeout(id);
)js"_L1;

QWebEngineScript frameScript(const QString& source) {
    QWebEngineScript script = startScript(source);
    script.setRunsOnSubFrames(true);
    return script;
}

}  // namespace

class HiddenView::Page : public QWebEnginePage {
public:
    explicit Page(HiddenView& view) : QWebEnginePage(&view.browser().profile()), view_(view) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
        view_.onConsoleMessage(message);
    }

private:
    HiddenView& view_;
};

HiddenView::HiddenView(Browser& browser, WebViewListener& listener, bool reportsResources)
    : EngineView(browser, listener), reportsResources_(reportsResources), page_(std::make_unique<Page>(*this)) {
    QWebEngineSettings& settings = *page_->settings();
    settings.setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    settings.setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings.setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // Many a player asks for its stream only once it plays.
    settings.setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    page_->setAudioMuted(true);
    page_->scripts().insert(frameScript(kAnimationFrameScript));
    page_->setUrlRequestInterceptor(new RequestInterceptor(std::bind_front(&HiddenView::intercept, this), this));

    const QWebEnginePage* const page = page_.get();
    connect(page, &QWebEnginePage::loadingChanged, this, &HiddenView::onPageLoadingChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &HiddenView::onRenderProcessTerminated);
    connect(page, &QWebEnginePage::urlChanged, this, &HiddenView::onUrlChanged);
    connect(page, &QWebEnginePage::titleChanged, this, &HiddenView::onTitleChanged);
    connect(page, &QWebEnginePage::navigationRequested, this,
            [this](QWebEngineNavigationRequest& request) { onNavigationRequested(&request); });
    connect(page, &QWebEnginePage::navigationRequested, this, &HiddenView::keepCredentialsAtHome);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](const QWebEngineNewWindowRequest& request) { onNewWindowRequested(request.requestedUrl()); });

    // This starts the page, before which the cookie store does not answer.
    page_->setVisible(true);
}

HiddenView::~HiddenView() {
    silence();
}

void HiddenView::load(const WebResourceRequest& request) {
    QWebEngineHttpRequest navigation(request.url,
                                     request.post ? QWebEngineHttpRequest::Post : QWebEngineHttpRequest::Get);
    navigation.setPostData(request.postData);
    referer_.clear();
    accept_.clear();
    for (const auto& [name, value] : request.headers) {
        const QByteArray lowerName = name.trimmed().toLower();
        // The engine would overwrite the first of these fields with its own cookies, drop the second and
        // put its own value in the third.
        if (lowerName == "cookie") {
            browser().cookies().adopt(value, request.url);
        } else if (lowerName == "referer") {
            referer_ = allowedReferer(value, request.url);
        } else if (lowerName == "accept") {
            accept_ = value;
        } else if (!belongsToEngine(lowerName)) {
            navigation.setHeader(name.trimmed(), value);
        }
    }
    browser().cookies().whenSettled(this, [this, navigation] { page_->load(navigation_.emplace(navigation)); });
}

void HiddenView::setUserAgent(const QString& userAgent) {
    userAgent_ = userAgent.toUtf8();
    page_->scripts().remove(userAgentScript_);
    userAgentScript_ = frameScript(kUserAgentScript.arg(jsonText(userAgent)));
    page_->scripts().insert(userAgentScript_);
}

void HiddenView::executeScript(const QString& script, TextReply reply) {
    page_->runJavaScript(script, [reply = std::move(reply)](const QVariant& result) { reply(jsonText(result)); });
}

void HiddenView::intercept(QWebEngineUrlRequestInfo& request) {
    if (!userAgent_.isEmpty()) request.setHttpHeader("User-Agent", userAgent_);
    if (request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        if (!referer_.isEmpty()) request.setHttpHeader("Referer", std::exchange(referer_, {}));
        if (!accept_.isEmpty()) request.setHttpHeader("Accept", accept_);
    }
    if (reportsResources_) onResourceRequested(request.requestUrl());
}

// A field follows every redirect and cannot be taken back, so the way to another host starts afresh.
void HiddenView::keepCredentialsAtHome(QWebEngineNavigationRequest& request) {
    if (!navigation_ || !navigation_->hasHeader(kAuthorization)) return;
    if (!request.isMainFrame() || request.navigationType() != QWebEngineNavigationRequest::RedirectNavigation) return;
    if (!isWebUrl(request.url()) || request.url().host() == navigation_->url().host()) return;
    request.reject();
    detour_ = navigation_;
    detour_->setUrl(request.url());
    detour_->setMethod(QWebEngineHttpRequest::Get);
    detour_->unsetHeader(kAuthorization);
}

void HiddenView::onPageLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus) navigation_.reset();
    if (const auto detour = std::exchange(detour_, std::nullopt)) {
        QMetaObject::invokeMethod(
            this, [this, detour] { page_->load(*detour); }, Qt::QueuedConnection);
    } else {
        onLoadingChanged(info);
    }
}

}  // namespace qoru
