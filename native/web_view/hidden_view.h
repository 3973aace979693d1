#pragma once

#include <QColor>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>

#include <memory>

#include "engine_view.h"

namespace qoru {

/// A page without a window. It has a user agent of its own, although the profile is shared.
class HiddenView : public EngineView {
public:
    HiddenView(Browser& browser, WebViewListener& listener, bool reportsResources);
    ~HiddenView() override;

    void load(const WebResourceRequest& request) override;
    void loadStringContent(const QString& html) override { page_->setHtml(html); }
    void reload() override { page_->triggerAction(QWebEnginePage::Reload); }
    void stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    void setUserAgent(const QString& userAgent) override;
    void setBackgroundColor(quint32 argb) override { page_->setBackgroundColor(QColor::fromRgba(argb)); }
    void executeScript(const QString& script, TextReply reply) override;
    QQuickItem* item() const override { return nullptr; }

private:
    class Page;

    void intercept(QWebEngineUrlRequestInfo& request);
    void keepCredentialsAtHome(QWebEngineNavigationRequest& request);
    void onPageLoadingChanged(const QWebEngineLoadingInfo& info);

    const bool reportsResources_;
    QByteArray userAgent_;
    QWebEngineScript userAgentScript_;
    QByteArray referer_;
    QByteArray accept_;  ///< Of each request for the page itself, redirects included; not of what the page loads.
    /// Until it completes, the navigation that `load` began.
    std::optional<QWebEngineHttpRequest> navigation_;
    /// What takes the place of a navigation that was blocked on its way.
    std::optional<QWebEngineHttpRequest> detour_;
    std::unique_ptr<QWebEnginePage> page_;
};

}  // namespace qoru
