#include "support/running_app.h"

namespace qoru {
namespace {

TEST(Shell, OpensTheAboutPageAndItsDocuments) {
    RunningApp app;
    EXPECT_EQ(app.window().title(), "QoruApp - 1.1.9+1");
    app.screenshots("home");
    app.click("关于");
    EXPECT_TRUE(app.sees("Version 1.1.9+1"));
    EXPECT_TRUE(app.seesPart("db:"));
    app.screenshots("about");

    app.click("关于Qoru");
    EXPECT_TRUE(app.seesPart("desktop reader"));
    app.screenshots("readme");
    app.press(Qt::Key_Escape);
    app.click("更新记录");
    EXPECT_TRUE(app.seesPart("首个版本"));
    app.click("返回");
    app.clickAt({100, 400}, Qt::BackButton);
    EXPECT_TRUE(app.seesNo("Qoru"));

    app.press(Qt::Key_Escape);
    EXPECT_EQ(app.navigator().currentRoute(), "/appinit");
    EXPECT_TRUE(app.sees("清理缓存"));
}

}  // namespace
}  // namespace qoru
