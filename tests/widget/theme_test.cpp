/*
 * Creates small QML objects to check that theme colours follow the colour scheme and that a QML
 * warning fails a test.
 */
#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest-spi.h>

#include "platform/color_scheme.h"
#include "support/testing.h"

namespace qoru {
namespace {

std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& view) {
    QQmlComponent component(&engine);
    component.setData("import Qoru.Widget\n" + view, {});
    EXPECT_EQ(component.errorString(), "");
    return std::unique_ptr<QObject>(component.create());
}

TEST(Theme, FollowsTheColourSchemeLive) {
    QQmlEngine engine;
    const auto text = create(engine, "AppText { color: Theme.primary }");
    ASSERT_TRUE(text);
    // The object stays the same, so its binding has to take the new colour up by itself.
    ColorScheme::instance().setDark(true);
    EXPECT_EQ(text->property("color"), QColor(0xBFC2FF));
    ColorScheme::instance().setDark(false);
    EXPECT_EQ(text->property("color"), QColor(0x5056A9));
}

TEST(GuiTests, FailOnAQmlWarning) {
    QQmlEngine engine;
    // Passes just when the misspelt colour makes a failure that names a QML warning.
    EXPECT_NONFATAL_FAILURE(create(engine, "AppText { color: Theme.missing }"), "QML warning");
}

}  // namespace
}  // namespace qoru
