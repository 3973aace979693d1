// The web-view plug-in: Qt WebEngine behind the contract of web_view/web_view_plugin.h.

#include <atomic>

#include "displayed_view.h"
#include "hidden_view.h"

using namespace qoru;

namespace {

/// While it lives, the engine's complaints about the types of its own QML module are kept off the console.
class QuietImport {
public:
    QuietImport() { print = qInstallMessageHandler(filter); }
    ~QuietImport() { qInstallMessageHandler(print); }
    Q_DISABLE_COPY_MOVE(QuietImport)

private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith(u"QWebEngine") && message.endsWith(u"You should not use it as a QML type.")) return;
        if (const QtMessageHandler next = print) next(type, context, message);
    }

    static inline std::atomic<QtMessageHandler> print = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT CreateWebView qoruCreateWebView;

NativeWebView* qoruCreateWebView(const WebViewOptions& options, WebViewListener& listener, QString& error) {
    Browser& browser = Browser::instance(options.darkPages);
    if (options.kind == WebViewKind::hidden) return new HiddenView(browser, listener, options.useWebResourceFilter);
    const QuietImport quiet;
    return DisplayedView::create(browser, listener, error);
}
