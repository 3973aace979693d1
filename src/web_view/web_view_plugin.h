#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

#include "web_view/web_view_events.h"

// The contract between the program and the web-view plug-in. Every call and event is on the UI thread,
// and no call throws.

class QQuickItem;

namespace qoru {

enum class WebViewKind {
    hidden,     ///< Never shown. It alone sends header fields and bodies, and reports resource requests.
    displayed,  ///< Has an item to place in a window.
};

/// What becomes of a page's request for a new window.
enum class PopupWindowPolicy { deny, sameWindow };

struct WebResourceRequest {
    QUrl url;
    bool post = false;
    QByteArray postData;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

/// Hears the events of one view.
class WebViewListener {
public:
    virtual void onLoadingStateChanged(LoadingState state) = 0;
    virtual void onLoadError(const WebLoadError& error) = 0;
    virtual void onUrlChanged(const QString& url) = 0;
    virtual void onTitleChanged(const QString& title) = 0;
    virtual void onWebMessageReceived(const QString& json) = 0;
    virtual void onWebResourceRequested(const QString& url) = 0;
    virtual void onScriptDialog(const ScriptDialog& dialog) = 0;

protected:
    ~WebViewListener() = default;
};

/// One view of the plug-in, which owns it: it lives until `dispose` or the end of the application.
class NativeWebView : public QObject {
public:
    using TextReply = std::function<void(const QString&)>;

    virtual void load(const WebResourceRequest& request) = 0;
    virtual void loadStringContent(const QString& html) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual void setUserAgent(const QString& userAgent) = 0;
    virtual void setBackgroundColor(quint32 argb) = 0;
    virtual void setPopupWindowPolicy(PopupWindowPolicy policy) = 0;

    /// Replies with the JSON text of the result; perhaps never, if the page goes away first.
    virtual void executeScript(const QString& script, TextReply reply) = 0;

    /// Replies with the value of a Cookie header.
    virtual void getCookies(const QUrl& url, TextReply reply) = 0;

    /// Null for a hidden view.
    virtual QQuickItem* item() const = 0;

    /// No event follows. It may be called from within one.
    virtual void dispose() = 0;
};

struct WebViewOptions {
    WebViewKind kind = WebViewKind::hidden;
    bool useWebResourceFilter = false;
    /// Pages are drawn dark. The engine takes it from the first view that it makes, and keeps it until the
    /// program ends.
    bool darkPages = false;
};

/// The plug-in's one exported function. On failure it gives null and says why in `error`.
using CreateWebView = NativeWebView*(const WebViewOptions& options, WebViewListener& listener, QString& error);
inline constexpr const char* kCreateWebViewSymbol = "qoruCreateWebView";

/// The only addresses that a view loads.
inline bool isWebUrl(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

}  // namespace qoru
