#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

#include "utils/async.h"
#include "utils/json.h"
#include "web_view/web_view_plugin.h"

namespace qoru {

/// One web view. The first `initialize` loads the plug-in, and with it the browser engine.
///
/// All views share their cookies and site storage, which last until the program ends. A command throws
/// StateError before `initialize`, and does nothing after `dispose`.
class WebviewController : public QObject, private WebViewListener {
    Q_OBJECT
    /// Whether the engine draws this view's pages dark. It takes that from the colour scheme when it starts,
    /// at the first view of any kind, and keeps it until the program ends.
    Q_PROPERTY(bool darkPages READ darkPages NOTIFY initializedChanged)

public:
    using ResourceCallback = std::function<void(const QString& url)>;
    using ScriptDialogHandler = std::function<void(const ScriptDialog&)>;
    using Headers = QList<std::pair<QString, QString>>;

    explicit WebviewController(WebViewKind kind, QObject* parent = nullptr);
    ~WebviewController() override;

    /// Creates the view; throws Error when that fails. The callback of a hidden view hears every URL
    /// that it requests, the page's own included.
    void initialize(ResourceCallback onWebResourceRequested = {});

    bool initialized() const { return !view_.isNull(); }

    /// Before the engine has started, what it would take now.
    static bool darkPages();

    /// Throws Error for anything but an http or https URL.
    void loadUrl(const QString& url);

    /// The fields go with the page's own request, and a "Cookie" field becomes cookies of its host, which
    /// later pages of the host send as well. A displayed view takes its user agent from `setUserAgent`
    /// only. Throws Error as `loadUrl` does, for a field with a line break, and for a method other than
    /// "GET" and "POST".
    void loadUrlWithResourceRequest(const QString& url, const Headers& headers, const QString& method,
                                    const std::optional<QString>& postData);

    void loadStringContent(const QString& html);
    void reload();
    void stop();

    /// Holds from the next load on.
    void setUserAgent(const QString& userAgent);

    void setBackgroundColor(quint32 argb);
    void setPopupWindowPolicy(PopupWindowPolicy policy);

    /// For a displayed view. Without a handler every dialog is declined.
    void setScriptDialogHandler(ScriptDialogHandler handler) { scriptDialogHandler_ = std::move(handler); }

    /// The value of the script's last statement; null when it has none, throws, or the view is disposed.
    QCoro::Task<Json> executeScript(QString script);

    /// What the view would send to `url` as its Cookie header; empty once it is disposed.
    QCoro::Task<QString> getCookies(QString url);

    /// What a Webview shows: null unless the view is a displayed one and exists.
    QQuickItem* item() const;

    /// Destroys the view and ends every wait for it. The destructor does the same.
    void dispose();

signals:
    void initializedChanged();
    void loadingStateChanged(qoru::LoadingState state);
    void loadError(const qoru::WebLoadError& error);
    void urlChanged(const QString& url);
    void titleChanged(const QString& title);

    /// What the page passed to `window.chrome.webview.postMessage`. A message that is no JSON goes to the log.
    void webMessage(const qoru::Json& message);

private:
    void onLoadingStateChanged(LoadingState state) override { emit loadingStateChanged(state); }
    void onLoadError(const WebLoadError& error) override { emit loadError(error); }
    void onUrlChanged(const QString& url) override { emit urlChanged(url); }
    void onTitleChanged(const QString& title) override { emit titleChanged(title); }
    void onWebMessageReceived(const QString& json) override;
    void onWebResourceRequested(const QString& url) override { onWebResourceRequested_(url); }
    void onScriptDialog(const ScriptDialog& dialog) override;

    /// False once the view is gone.
    bool takesCommands() const;

    /// A reply that `dispose` gives as the empty text if the view has not given it by then.
    Completer<QString> expectReply();

    const WebViewKind kind_;
    bool awaitsInitialize_ = true;
    QPointer<NativeWebView> view_;
    ResourceCallback onWebResourceRequested_;
    ScriptDialogHandler scriptDialogHandler_;
    std::vector<Completer<QString>> replies_;
};

}  // namespace qoru
