#include "engine_view.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace qoru {
namespace {

using namespace Qt::StringLiterals;

// The engine's network error codes.
constexpr int kAborted = -3;
constexpr int kTimedOut = -7;
constexpr int kNameNotResolved = -105;
constexpr int kConnectionTimedOut = -118;
constexpr int kTooManyRedirects = -310;
constexpr int kUnsafeRedirect = -311;
constexpr int kEmptyResponse = -324;
constexpr int kErrorStatusWithoutBody = -379;

WebErrorStatus errorStatus(const QWebEngineLoadingInfo& info) {
    switch (info.errorCode()) {
    case kTimedOut:
    case kConnectionTimedOut: return WebErrorStatus::timeout;
    case kNameNotResolved: return WebErrorStatus::hostNameNotResolved;
    case kTooManyRedirects:
    case kUnsafeRedirect: return WebErrorStatus::redirectFailed;
    case kEmptyResponse: return WebErrorStatus::cannotConnect;
    default: break;
    }
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::CertificateErrorDomain: return WebErrorStatus::certificateIsInvalid;
    case QWebEngineLoadingInfo::ConnectionErrorDomain: return WebErrorStatus::cannotConnect;
    case QWebEngineLoadingInfo::DnsErrorDomain: return WebErrorStatus::hostNameNotResolved;
    default: return WebErrorStatus::unknown;
    }
}

/// The engine's own texts are pieces of its error page, markup included.
QString describe(WebErrorStatus status) {
    switch (status) {
    case WebErrorStatus::certificateIsInvalid: return u"网站的证书无效"_s;
    case WebErrorStatus::timeout: return u"网站响应时间过长"_s;
    case WebErrorStatus::cannotConnect: return u"无法连接到网站"_s;
    case WebErrorStatus::hostNameNotResolved: return u"找不到网站的地址"_s;
    case WebErrorStatus::redirectFailed: return u"网站的重定向无效"_s;
    default: return u"无法打开网页"_s;
    }
}

std::optional<WebLoadError> loadError(const QWebEngineLoadingInfo& info) {
    // HTTP statuses come as positive codes.
    const int code = info.errorCode();
    if (code >= 0 || code == kAborted || code == kErrorStatusWithoutBody) return std::nullopt;
    const WebErrorStatus status = errorStatus(info);
    return WebLoadError{status, u"%1 (%2)"_s.arg(describe(status)).arg(code)};
}

QByteArray originOf(const QUrl& url) {
    return url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment) + '/';
}

}  // namespace

EngineView::EngineView(Browser& browser, WebViewListener& listener) : browser_(browser), listener_(&listener) {
    setParent(&browser);
}

void EngineView::getCookies(const QUrl& url, TextReply reply) {
    CookieJar& jar = browser_.cookies();
    jar.whenSettled(this, [&jar, url, reply = std::move(reply)] { reply(QString::fromUtf8(jar.header(url))); });
}

void EngineView::dispose() {
    silence();
    deleteLater();
}

void EngineView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus) {
        completeNavigation(loadError(info));
    } else if (listener_) {
        listener_->onLoadingStateChanged(LoadingState::loading);
    }
}

void EngineView::onRenderProcessTerminated() {
    completeNavigation(WebLoadError{WebErrorStatus::unknown, u"网页进程已退出"_s});
}

void EngineView::onNavigationRequested(QWebEngineNavigationRequest* request) {
    if (!Browser::allows(request->url())) request->reject();
}

void EngineView::onNewWindowRequested(const QUrl& url) {
    if (popupWindowPolicy_ != PopupWindowPolicy::sameWindow || !isWebUrl(url)) return;
    QMetaObject::invokeMethod(
        this, [this, url] { load({url}); }, Qt::QueuedConnection);
}

void EngineView::onConsoleMessage(const QString& line) {
    if (const auto json = browser_.webMessageIn(line); json && listener_) listener_->onWebMessageReceived(*json);
}

void EngineView::onUrlChanged(const QUrl& url) {
    if (listener_) listener_->onUrlChanged(url.toString(QUrl::FullyEncoded));
}

void EngineView::onTitleChanged(const QString& title) {
    if (listener_) listener_->onTitleChanged(title);
}

void EngineView::onResourceRequested(const QUrl& url) {
    if (listener_) listener_->onWebResourceRequested(url.toString(QUrl::FullyEncoded));
}

void EngineView::completeNavigation(const std::optional<WebLoadError>& error) {
    if (error && listener_) listener_->onLoadError(*error);
    if (listener_) listener_->onLoadingStateChanged(LoadingState::navigationCompleted);
}

bool belongsToEngine(const QByteArray& lowerName) {
    static const QByteArrayList kNames{"accept-encoding", "connection", "content-length",    "cookie2", "host",
                                       "keep-alive",      "te",         "transfer-encoding", "trailer", "upgrade"};
    return kNames.contains(lowerName) || lowerName.startsWith("proxy-");
}

QByteArray allowedReferer(const QByteArray& referer, const QUrl& target) {
    const QUrl url = QUrl::fromEncoded(referer).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (!isWebUrl(url) || (url.scheme() == u"https" && target.scheme() != u"https")) return {};
    return originOf(url) == originOf(target) ? url.toEncoded() : originOf(url);
}

QString jsonText(const QVariant& value) {
    const QByteArray inList = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(inList.sliced(1).chopped(1));
}

}  // namespace qoru
