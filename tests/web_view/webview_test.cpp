/*
 * Drives real web views against a local test site. The first tests run for both the hidden and the
 * displayed kind and cover scripts, messages, cookies and disposal. One test looks at when the
 * engine gets loaded, and the last ones send input events to a view in a shown window. Engine work
 * finishes asynchronously, so tests start an action and then wait for a signal, a script result or
 * a pixel before they judge it.
 */
#include "web_view/webview.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QQuickWindow>
#include <QTest>

#include "support/test_site.h"
#include "support/testing.h"

namespace qoru {
namespace {

/// Runs `action` and waits for the navigation that it causes.
void navigate(WebviewController& controller, const std::function<void()>& action) {
    // Going out of scope, this object cuts the connection, so later signals cannot reach the local
    // flag.
    QObject context;
    bool completed = false;
    // Connected before the action runs, so even a quick completion is seen. The flag follows the
    // latest state and drops back if another navigation starts.
    QObject::connect(&controller, &WebviewController::loadingStateChanged, &context,
                     [&](LoadingState state) { completed = state == LoadingState::navigationCompleted; });
    action();
    ASSERT_TRUE(waitUntil([&] { return completed; }));
}

class EitherKind : public testing::TestWithParam<WebViewKind> {
protected:
    // Declared before the controller and thus destroyed after it, so the site outlives the view
    // that loads from it.
    TestSite site;
    WebviewController controller{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Webview, EitherKind, testing::Values(WebViewKind::hidden, WebViewKind::displayed),
                         [](const auto& kind) { return kind.param == WebViewKind::hidden ? "Hidden" : "Displayed"; });

TEST_P(EitherKind, ShowsTextAndTalksToItsScripts) {
    std::vector<Json> messages;
    QString title;
    QObject::connect(&controller, &WebviewController::webMessage, [&](const Json& json) { messages.push_back(json); });
    QObject::connect(&controller, &WebviewController::titleChanged, [&](const QString& text) { title = text; });
    controller.initialize();

    navigate(controller, [&] {
        // The title holds #, % and Chinese characters, which would be mangled if the content
        // travelled unescaped in a URL.
        controller.loadStringContent(R"(<title>第一章 #1 100%</title><script>
            console.log("no message");
            chrome.webview.postMessage({ next: ["章", 2] });
        </script>)");
    });

    // The message and the title arrive as separate signals, so this waits for both in whichever
    // order they come.
    ASSERT_TRUE(waitUntil([&] { return !messages.empty() && title == "第一章 #1 100%"; }));
    // Exactly one message: console output must not arrive as a web message.
    EXPECT_EQ(jsonEncode(messages), R"([{"next":["章",2]}])");
    EXPECT_EQ(jsonEncode(await(controller.executeScript("({ a: [1, 1.5, '', null] })"))), R"({"a":[1,1.5,"",null]})");
    // A script that throws gives null instead of an exception here.
    EXPECT_TRUE(await(controller.executeScript("missing()")).is_null());
}

TEST_P(EitherKind, GivesTheCookiesOfOneUrlAndSharesThemWithOtherViews) {
    SiteReply page = SiteReply::html("");
    for (const char* cookie : {"hidden=1; HttpOnly; Path=/", "elsewhere=2; Path=/other", "old=3", "changed=4"}) {
        page.headers.emplaceBack("Set-Cookie", cookie);
    }
    site.route("/", page);
    controller.initialize();
    EXPECT_EQ(await(controller.getCookies(site.url("/"))), "");
    controller.setUserAgent("Reader/1");
    navigate(controller, [&] { controller.loadUrl(site.url("/")); });
    // Reading them back waits until the engine has stored them.
    await(controller.executeScript(
        "document.cookie = 'old=; Max-Age=0'; document.cookie = 'changed=5'; document.cookie"));

    // The HttpOnly cookie is included although scripts cannot read it. The one for /other does not
    // fit this path, old has expired and changed has its newer value.
    EXPECT_EQ(await(controller.getCookies(site.url("/"))), "hidden=1; changed=5");
    EXPECT_EQ(await(controller.getCookies("http://other.test/")), "");
    EXPECT_EQ(site.requests().first().header("user-agent"), "Reader/1");

    site.route("/next", SiteReply::html(""));
    WebviewController other(WebViewKind::displayed);
    other.initialize();
    navigate(other, [&] { other.loadUrl(site.url("/next")); });
    // The second view sends the first one's cookies, yet keeps a user agent of its own.
    EXPECT_EQ(site.requests().last().header("cookie"), "hidden=1; changed=5");
    EXPECT_NE(site.requests().last().header("user-agent"), "Reader/1");
}

TEST_P(EitherKind, DisposingEndsEveryWait) {
    site.route("/", SiteReply::html(""));
    EXPECT_THROW(controller.reload(), StateError);
    controller.initialize();
    EXPECT_THROW(controller.loadUrl("file:///etc/hosts"), Error);
    navigate(controller, [&] { controller.loadUrl(site.url("/")); });
    // This script cannot finish by itself, so only disposal can end the wait for it.
    auto endless = controller.executeScript("for (;;);");

    controller.dispose();
    // A second disposal must do no harm.
    controller.dispose();

    EXPECT_TRUE(await(std::move(endless)).is_null());
    // Calls after disposal return quietly: no cookies, no page load and no exception.
    EXPECT_EQ(await(controller.getCookies(site.url("/"))), "");
    controller.loadUrl(site.url("/late"));
    EXPECT_FALSE(controller.initialized());
}

TEST(WebviewPlugin, IsLoadedAtFirstUseOnly) {
    // Linux lists here each library file mapped into the process. The first check holds only if
    // nothing earlier in the same process has loaded the engine.
    const auto engineIsMapped = [] {
        QFile maps("/proc/self/maps");
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
    };
    WebviewController controller(WebViewKind::hidden);
    const Webview view;
    EXPECT_FALSE(engineIsMapped());
    controller.initialize();
    EXPECT_TRUE(engineIsMapped());
}

class ShownWebview : public testing::Test {
protected:
    // The input covers the top 50 pixels and the link the next 50, which is why the tests click at
    // heights 20 and 70. The tall body leaves room to scroll.
    void SetUp() override {
        site.route("/", SiteReply::html(R"(<body style="margin: 0; height: 5000px; background: #f00">
            <input style="display: block; height: 50px; width: 200px">
            <a href="/popup" target="_blank" style="display: block; height: 50px">open</a>)"));
        window.resize(400, 300);
        view.setSize(window.size());
        view.setController(&controller);
        window.show();
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        controller.initialize();
        navigate(controller, [&] { controller.loadUrl(site.url("/")); });
        // Completed navigation does not mean drawn. This point lies right of the input and below
        // the link, so red there shows that the page has reached the window.
        ASSERT_TRUE(waitUntil([&] { return window.grabWindow().pixelColor(300, 200) == Qt::red; }));
    }

    // Asks the page repeatedly, since input takes effect in it some time after the event was sent.
    // A null result counts as not yet true.
    bool comesTrue(const QString& condition) {
        return waitUntil([&] { return await(controller.executeScript(condition)) == true; });
    }

    TestSite site;
    WebviewController controller{WebViewKind::displayed};
    // The view is a child of this window's content item, so the window must be built first and
    // destroyed last.
    QQuickWindow window;
    Webview view{window.contentItem()};
};

TEST_F(ShownWebview, TakesPointerKeysInputMethodWheelAndSize) {
    QTest::mouseClick(&window, Qt::LeftButton, {}, {20, 20});
    ASSERT_TRUE(comesTrue("document.activeElement.tagName == 'INPUT'"));
    QTest::keyClick(&window, 'a');

    // An input method speaks only to an item that says it takes text.
    ASSERT_TRUE(waitUntil([&] { return QInputMethod::queryFocusObject(Qt::ImEnabled, {}).toBool(); }));
    // Committing replaces the composed "du", so the field ends as a读者 with no trace of it.
    QInputMethodEvent composing("du", {});
    QInputMethodEvent committed;
    committed.setCommitString("读者");
    for (QEvent* event : {&composing, &committed}) QCoreApplication::sendEvent(window.focusObject(), event);
    EXPECT_TRUE(comesTrue("document.activeElement.value == 'a读者'"));

    const QPointF middle(300, 200);
    // An angle of -120 is one notch of a common mouse wheel, turned to scroll down.
    QWheelEvent wheel(middle, window.mapToGlobal(middle), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    EXPECT_TRUE(comesTrue("scrollY > 0"));

    // The window stays at 400 by 300, so the page must follow the item's size.
    view.setSize({320, 240});
    EXPECT_TRUE(comesTrue("innerWidth == 320 && innerHeight == 240"));
}

TEST_F(ShownWebview, OpensANewWindowInItsOwnPlace) {
    site.route("/popup", SiteReply::html("<p>popup</p>"));
    controller.setPopupWindowPolicy(PopupWindowPolicy::sameWindow);
    // The link asks for a new window, so this wait ends only if the same controller does the
    // navigating.
    navigate(controller, [&] { QTest::mouseClick(&window, Qt::LeftButton, {}, {20, 70}); });
    EXPECT_EQ(await(controller.executeScript("document.body.innerText")), "popup");
}

}  // namespace
}  // namespace qoru
