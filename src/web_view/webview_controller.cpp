/*
 * Drives one browser view that a plug-in library makes. `initialize` resolves the factory once per
 * process and creates the view; commands then go out through `view_`, and the view's news comes
 * back through the listener overrides as signals. Each command asks `takesCommands` first, which
 * tells a view not yet made from a live one and a disposed one. Script and cookie queries wait on
 * completers kept in `replies_`, so that `dispose` can end them.
 */
#include "web_view/webview_controller.h"

#include <QCoreApplication>
#include <QLibrary>

#include "platform/color_scheme.h"
#include "platform/plugin_path.h"
#include "platform/shared_gl_context.h"
#include "utils/log.h"

namespace qoru {
namespace {

CreateWebView* loadPlugin() {
    if (!QCoreApplication::instance()->inherits("QGuiApplication")) {
        throw StateError(u"网页视图需要图形界面程序"_s);
    }
    // Qt WebEngine takes the shared OpenGL context when it starts.
    SharedGlContext::handOver();
    // Destroying a QLibrary does not unload the library, so the resolved pointer outlives this
    // local.
    QLibrary library(pluginPath(u"qoru_web_view_plugin"_s));
    const QFunctionPointer create = library.resolve(kCreateWebViewSymbol);
    if (!create) throw Error(u"网页视图加载失败:"_s + library.errorString());
    return reinterpret_cast<CreateWebView*>(create);
}

QUrl webUrl(const QString& text) {
    QUrl url(text);
    if (!isWebUrl(url)) throw Error(u"不支持的网址:"_s + text);
    return url;
}

// A line break would end the field early: the value "a\r\nB: c" would become two fields.
QByteArray headerBytes(const QString& text) {
    if (text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar::Null)) {
        throw Error(u"请求头不能包含换行"_s);
    }
    return text.toUtf8();
}

/// Set once the engine has been started.
std::optional<bool> engineDarkens;

}  // namespace

WebviewController::WebviewController(WebViewKind kind, QObject* parent) : QObject(parent), kind_(kind) {}

WebviewController::~WebviewController() {
    dispose();
}

void WebviewController::initialize(ResourceCallback onWebResourceRequested) {
    // A second call, or one after `dispose`, is ignored together with its callback.
    if (!awaitsInitialize_) return;
    onWebResourceRequested_ = std::move(onWebResourceRequested);
    QString error;
    // Shared by all controllers. If the load throws, the static stays unset and the next
    // `initialize` tries again.
    static CreateWebView* const create = loadPlugin();
    const bool dark = darkPages();
    view_ = create({kind_, onWebResourceRequested_ != nullptr, dark}, *this, error);
    // Recorded even when no view came back. A failed creation leaves `awaitsInitialize_` true, so
    // `initialize` can be called again.
    engineDarkens = dark;
    if (!view_) throw Error(u"网页视图创建失败:"_s + error);
    awaitsInitialize_ = false;
    emit initializedChanged();
}

bool WebviewController::darkPages() {
    return engineDarkens.value_or(ColorScheme::instance().isDark());
}

void WebviewController::loadUrl(const QString& url) {
    if (takesCommands()) view_->load({webUrl(url)});
}

void WebviewController::loadUrlWithResourceRequest(const QString& url, const Headers& headers, const QString& method,
                                                   const std::optional<QString>& postData) {
    // Comes before the argument checks, so a disposed view ignores even a wrong method or URL.
    if (!takesCommands()) return;
    if (method != u"GET" && method != u"POST") throw Error(u"不支持的请求"_s);
    WebResourceRequest request{webUrl(url), method == u"POST", postData.value_or(QString()).toUtf8()};
    for (const auto& [name, value] : headers) request.headers.emplaceBack(headerBytes(name), headerBytes(value));
    view_->load(request);
}

void WebviewController::loadStringContent(const QString& html) {
    if (takesCommands()) view_->loadStringContent(html);
}

void WebviewController::reload() {
    if (takesCommands()) view_->reload();
}

void WebviewController::stop() {
    if (takesCommands()) view_->stop();
}

void WebviewController::setUserAgent(const QString& userAgent) {
    // The detour through `headerBytes` is for its check, since the user agent is sent as a header
    // too.
    if (takesCommands()) view_->setUserAgent(QString::fromUtf8(headerBytes(userAgent)));
}

void WebviewController::setBackgroundColor(quint32 argb) {
    if (takesCommands()) view_->setBackgroundColor(argb);
}

void WebviewController::setPopupWindowPolicy(PopupWindowPolicy policy) {
    if (takesCommands()) view_->setPopupWindowPolicy(policy);
}

QCoro::Task<Json> WebviewController::executeScript(QString script) {
    if (!takesCommands()) co_return Json();
    // `replies_` and the callback hold copies of this completer, so whichever of the view and
    // `dispose` answers ends the wait. No member is used after the wait, as the controller may be
    // gone by then.
    const Completer<QString> reply = expectReply();
    view_->executeScript(script, [reply](const QString& json) { reply.complete(json); });
    const QString json = co_await reply.take();
    co_return json.isEmpty() ? Json() : jsonDecode(json);
}

QCoro::Task<QString> WebviewController::getCookies(QString url) {
    if (!takesCommands()) co_return QString();
    const Completer<QString> reply = expectReply();
    view_->getCookies(QUrl(url), [reply](const QString& cookies) { reply.complete(cookies); });
    co_return co_await reply.take();
}

QQuickItem* WebviewController::item() const {
    return view_ ? view_->item() : nullptr;
}

void WebviewController::dispose() {
    awaitsInitialize_ = false;
    // The list is emptied first, so a waiter that resumes here and calls back cannot change the
    // vector being walked.
    for (const auto& reply : std::exchange(replies_, {})) reply.complete();
    if (!view_) return;
    // `view_` is null before the view is told, so `initialized` is already false for anything that
    // this call sets off.
    std::exchange(view_, nullptr)->dispose();
    emit initializedChanged();
}

void WebviewController::onWebMessageReceived(const QString& json) {
    Json message;
    try {
        message = jsonDecode(json);
    } catch (const FormatError& error) {
        logLine(u"[webview] "_s + errorText(error));
        return;
    }
    emit webMessage(message);
}

void WebviewController::onScriptDialog(const ScriptDialog& dialog) {
    if (scriptDialogHandler_) {
        scriptDialogHandler_(dialog);
    } else {
        dialog.answer(std::nullopt);
    }
}

bool WebviewController::takesCommands() const {
    if (awaitsInitialize_) throw StateError(u"网页视图尚未初始化"_s);
    return initialized();
}

Completer<QString> WebviewController::expectReply() {
    // Drops answered replies, or the list would grow with each query: of three with two answered,
    // one stays beside the new one.
    std::erase_if(replies_, [](const auto& reply) { return reply.isCompleted(); });
    return replies_.emplace_back();
}

}  // namespace qoru
