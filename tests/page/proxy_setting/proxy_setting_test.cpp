/*
 * Changes the proxy and the timeouts on the settings page, then checks them with a real request
 * and again after a restart.
 */
#include "api/http/companion_http_client.h"
#include "database/app_data_unique_mange.h"
#include "support/running_app.h"
#include "support/test_proxy.h"
#include "support/test_site.h"

namespace qoru {
namespace {

TEST(ProxySetting, SavedSettingsApplyAtOnceAndSurviveARestart) {
    const TestProxy proxy;
    const TestSite site;
    {
        RunningApp app;
        app.click("我的");
        app.click("网络设置");
        app.screenshots("proxy_setting");
        app.fill("socks5://127.0.0.1:1080", proxy.httpUrl());
        // Both timeouts show 15, so the first is picked by its index. Once it is changed, 15 is
        // unique and names the other. The text " +7 " is read as 7, whereas 2.5 is no whole number
        // and leaves the old 15 in place.
        app.fill({"15", 0}, " +7 ");
        app.fill("15", "2.5");
        app.click("完成");
        EXPECT_TRUE(app.seesNo("代理:"));

        // Goes through without a restart, and the proxy must have seen it.
        await(CompanionHttpClient::create(true).get(site.url("/")));
        EXPECT_EQ(proxy.targets().size(), 1);
    }
    RunningApp app;
    EXPECT_EQ(AppDataUniqueMange::httpProxy(), proxy.httpUrl());
    EXPECT_EQ(AppDataUniqueMange::httpConnectTimeOut(), 7);
    EXPECT_EQ(AppDataUniqueMange::httpTimeOut(), 15);

    app.click("我的");
    app.click("网络设置");
    app.fill("7", "99");
    app.press(Qt::Key_Escape);
    EXPECT_TRUE(app.seesNo("代理:"));
    EXPECT_EQ(AppDataUniqueMange::httpConnectTimeOut(), 7) << "going back discards the edits";
}

}  // namespace
}  // namespace qoru
