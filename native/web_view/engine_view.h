#pragma once

#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>

#include "browser.h"
#include "web_view/web_view_plugin.h"

namespace qoru {

/// What hidden and displayed views have in common: how the engine's signals become events, and what a
/// page is allowed to do.
class EngineView : public NativeWebView {
    Q_OBJECT

public:
    void setPopupWindowPolicy(PopupWindowPolicy policy) override { popupWindowPolicy_ = policy; }
    void getCookies(const QUrl& url, TextReply reply) override;
    void dispose() override;

public slots:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onRenderProcessTerminated();
    void onNavigationRequested(QWebEngineNavigationRequest* request);
    void onNewWindowRequested(const QUrl& url);
    void onConsoleMessage(const QString& line);
    void onUrlChanged(const QUrl& url);
    void onTitleChanged(const QString& title);
    void onResourceRequested(const QUrl& url);

protected:
    EngineView(Browser& browser, WebViewListener& listener);

    Browser& browser() const { return browser_; }

    /// Null after `silence`.
    WebViewListener* listener() const { return listener_; }

    /// No event follows; a destructor calls it before the page goes.
    void silence() { listener_ = nullptr; }

private:
    void completeNavigation(const std::optional<WebLoadError>& error);

    Browser& browser_;
    WebViewListener* listener_;
    PopupWindowPolicy popupWindowPolicy_ = PopupWindowPolicy::deny;
};

/// The engine manages connections and codings itself, and fails a request that tries to.
bool belongsToEngine(const QByteArray& lowerName);

/// The engine fails a request whose referer tells more than a browser would: another origin learns only
/// the origin, and an insecure page nothing of a secure one.
QByteArray allowedReferer(const QByteArray& referer, const QUrl& target);

/// A value as JSON text, which is also how a script spells it.
QString jsonText(const QVariant& value);

}  // namespace qoru
