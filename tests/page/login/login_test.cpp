/*
 * Drives the login page against a local web server: a test routes replies on the TestSite, opens
 * the page through the app's navigator, then clicks, types and reads the screen as a user would.
 * What open() returns completes once the page closes, so a test either keeps it to check the
 * cookie or detaches it. Page state is polled, as loading and drawing take their own time.
 */
#include "page/login/login_controller.h"
#include "support/page_text.h"
#include "support/running_app.h"
#include "support/test_site.h"

namespace qoru {
namespace {

class Login : public testing::Test {
protected:
    // The margin and the field's size put the field under the point that clickField() clicks. The
    // page sets no colours, which the readability tests rely on.
    void serveForm(TestSite& on) {
        on.route("/login", SiteReply::html(R"(<title>form</title><body style="margin: 24px">
            <form method="post" action="/session">
            <input name="user" placeholder="用户名" style="width: 200px; height: 40px"> <button>登录</button>
            </form><p>请先登录)"));
    }

    Navigator::Closed<QString> open(const QString& host, const QString& loginUrl) {
        SiteRule rule;
        rule.host = host;
        rule.loginUrl = loginUrl;
        rule.httpHeaders = R"({"User-Agent": "Rule/1"})";
        return app.navigator().toNamed<QString>("/login", {"siteRule", rule});
    }

    bool pageSays(const QString& condition) {
        LoginController& page = *app.navigator().top<LoginController>();
        return waitUntil(
            [&] { return page.ready() && !page.loading() && await(page.webview()->executeScript(condition)) == true; });
    }

    /// A click is lost until the page has drawn its first frame.
    bool clickField() {
        // Each try clicks again and then asks the page which element has the focus, so a lost
        // click is made good by the next.
        return waitUntil([&] {
            app.clickAt({100, 90});
            WebviewController& view = *app.navigator().top<LoginController>()->webview();
            return await(view.executeScript("document.activeElement.name")) == "user";
        });
    }

    // The engine keeps the colour scheme that it started with, so light and dark are a test each.
    void expectTheFormReadable(bool dark) {
        app.setDark(dark);
        serveForm(site);
        detach(open(site.url(), "/login"));
        ASSERT_TRUE(pageSays("document.title == 'form'"));
        const Webview& view = *app.window().findChild<Webview*>();
        Legibility seen;
        // The variable seen lives outside the lambda so that a failure prints the last
        // measurement; while the text is not found it falls back to an empty one.
        EXPECT_TRUE(waitUntil([&] {
            const std::optional<QRect> place = placeOfText(view, "p");
            seen = place ? legibilityOf(app.screenshot(), *place) : Legibility{};
            return seen.contrast > kReadable;
        })) << "contrast "
            << seen.contrast << " on " << seen.background;
        // Contrast alone would accept a light page in the dark scheme.
        EXPECT_EQ(seen.background < 0.5, dark);
        app.screenshot(dark ? "login-dark" : "login-light");
    }

    // Declared before app and so destroyed after it: the server outlives the pages that load from
    // it.
    TestSite site;
    RunningApp app;
};

TEST_F(Login, GivesTheCookieOfARealLogin) {
    serveForm(site);
    site.route("/welcome", SiteReply::html("<title>welcome</title>"));
    site.route("/session", [](const SiteRequest& request) {
        SiteReply reply = SiteReply::redirect("/welcome");
        // The cookie echoes the posted form, so the result shows how the typed text was encoded: 书
        // is E4 B9 A6 in UTF-8. HttpOnly hides it from the page's scripts.
        reply.headers.emplaceBack("Set-Cookie", request.body + "; HttpOnly; Path=/");
        return reply;
    });
    auto closed = open(site.url(), "/login");
    ASSERT_TRUE(pageSays("document.title == 'form'"));

    ASSERT_TRUE(clickField());
    app.type("a书");
    ASSERT_TRUE(pageSays("document.activeElement.value == 'a书'"));
    app.screenshots("login");
    app.press(Qt::Key_Return);
    ASSERT_TRUE(pageSays("document.title == 'welcome'"));
    app.click("完成");

    EXPECT_EQ(await(std::move(closed)), "user=a%E4%B9%A6");
    for (const SiteRequest& request : site.requests()) EXPECT_EQ(request.header("user-agent"), "Rule/1");
}

TEST_F(Login, APageThatNamesNoColoursIsReadableInLight) {
    expectTheFormReadable(false);
}

TEST_F(Login, APageThatNamesNoColoursIsReadableInDark) {
    expectTheFormReadable(true);
}

TEST_F(Login, ThePageAsksThroughDialogs) {
    site.route("/login", SiteReply::html(R"(<script>
        alert("密码错误");
        document.title = [confirm("记住?"), confirm("继续?"), prompt("验证码", "12")];
    </script>)"));
    detach(open(site.url(), "/login"));
    const struct {
        const char *message, *button;
    } steps[] = {{"密码错误", "确定"}, {"记住?", "取消"}, {"继续?", "确定"}, {"验证码", "确定"}};
    // Each dialog holds the script until it is answered, so they come one at a time in this order.
    // The title joins the three answers with commas.
    for (const auto& step : steps) {
        ASSERT_TRUE(app.sees(step.message));
        app.click(step.button);
    }
    EXPECT_TRUE(pageSays("document.title == 'false,true,12'"));
}

TEST_F(Login, EscapeInThePageLeavesWithNothing) {
    serveForm(site);
    auto closed = open(site.url(), "/login");
    ASSERT_TRUE(pageSays("document.title == 'form'"));
    ASSERT_TRUE(clickField());
    app.press(Qt::Key_Escape);
    // No value at all, where 完成 gives a string even if it is empty.
    EXPECT_EQ(await(std::move(closed)), std::nullopt);
}

TEST_F(Login, SaysWhenThePageCannotLoadAndTriesAgain) {
    // The temporary site is gone at the end of this statement, which leaves a port where nobody
    // answers until backAgain takes it.
    const quint16 port = TestSite().port();
    detach(open({}, u"http://127.0.0.1:%1/login"_s.arg(port)));
    ASSERT_TRUE(app.seesPart("无法连接到网站"));
    app.screenshots("login-failed");

    TestSite backAgain(port);
    serveForm(backAgain);
    app.click("重试");
    EXPECT_TRUE(pageSays("document.title == 'form'"));
    EXPECT_TRUE(app.seesNo("登录页面加载失败"));
}

TEST_F(Login, SaysWhenThereIsNoAddressToOpen) {
    auto closed = app.navigator().toNamed<QString>("/login");
    EXPECT_TRUE(app.sees("规则没有登录地址"));
    app.click("完成");
    EXPECT_EQ(await(std::move(closed)), "");

    detach(open({}, "file:///etc/hosts"));
    EXPECT_TRUE(app.seesPart("不支持的网址"));
}

}  // namespace
}  // namespace qoru
