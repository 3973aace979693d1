#include "browser.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QUuid>
#include <QWebEngineScriptCollection>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "request_interceptor.h"

namespace qoru {
namespace {

using namespace Qt::StringLiterals;

constexpr auto kFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

/// The console is the one way out of a page that gives it no object of ours.
constexpr auto kPostMessageScript = R"js(
((log, encode) => {
    (window.chrome ??= {}).webview = { postMessage: message => log("%1" + encode(message ?? null)) };
})(console.debug, JSON.stringify);
)js"_L1;

Browser* browser = nullptr;

/// The engine logs its parameters as it starts, and crashes doing so where there is no OpenGL.
void muteStartLog() {
    static QLoggingCategory::CategoryFilter next = nullptr;
    next = QLoggingCategory::installFilter([](QLoggingCategory* category) {
        if (next) next(category);
        if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) category->setEnabled(QtInfoMsg, false);
    });
}

void configureEngine(bool darkPages) {
    muteStartLog();
    QByteArray flags =
        "--disable-background-networking --disable-component-update --no-pings --lang=zh-CN "
        "--disable-features=HardwareMediaKeyHandling --log-level=3 "
        "--disable-background-timer-throttling --disable-renderer-backgrounding ";
    // A page with a dark style of its own shows that one; any other is darkened by the engine.
    if (darkPages) flags += "--force-dark-mode --blink-settings=forceDarkModeEnabled=true ";
#ifdef Q_OS_UNIX
    // The sandbox refuses to start for root.
    if (geteuid() == 0) flags += "--no-sandbox ";
#endif
    if (QGuiApplication::platformName() == u"offscreen") {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        flags += "--disable-gpu ";
    }
    qputenv(kFlagsVariable, (flags + qgetenv(kFlagsVariable)).trimmed());
}

}  // namespace

Browser& Browser::instance(bool darkPages) {
    if (!browser) {
        configureEngine(darkPages);
        browser = new Browser;
        // These run last in, first out: this one before the engine's own.
        qAddPostRoutine([] { delete std::exchange(browser, nullptr); });
    }
    return *browser;
}

// The default profile is the only one that pages and Qt Quick views can share.
Browser::Browser()
    : profile_(*QWebEngineProfile::defaultProfile()),
      cookies_(*profile_.cookieStore()),
      defaultUserAgent_(profile_.httpUserAgent()),
      messageMark_(QUuid::createUuid().toString(QUuid::Id128)) {
    profile_.setHttpAcceptLanguage(u"zh-CN,zh;q=0.9"_s);
    profile_.setUrlRequestInterceptor(new RequestInterceptor(std::bind_front(&Browser::intercept, this), this));
    profile_.scripts()->insert(startScript(kPostMessageScript.arg(messageMark_)));
}

Browser::~Browser() {
    while (!children().isEmpty()) delete children().last();
}

void Browser::intercept(QWebEngineUrlRequestInfo& request) {
    if (!allows(request.requestUrl())) return request.block(true);
    if (request.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const auto fields = navigationFields_.constFind(request.requestUrl());
    if (fields == navigationFields_.cend()) return;
    for (const auto& [name, value] : *fields) request.setHttpHeader(name, value);
    navigationFields_.erase(fields);
}

bool Browser::allows(const QUrl& url) {
    // The last three name what is in the page already.
    static const QStringList kSchemes{u"http"_s, u"https"_s, u"ws"_s, u"wss"_s, u"about"_s, u"blob"_s, u"data"_s};
    return kSchemes.contains(url.scheme());
}

std::optional<QString> Browser::webMessageIn(const QString& consoleLine) const {
    if (!consoleLine.startsWith(messageMark_)) return std::nullopt;
    return consoleLine.sliced(messageMark_.size());
}

QWebEngineScript startScript(const QString& source) {
    QWebEngineScript script;
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    return script;
}

}  // namespace qoru
