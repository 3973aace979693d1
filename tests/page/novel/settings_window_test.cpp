/*
 * Works the reader's settings sheets, tap zones and content filters by their labels, and compares
 * the profile, the page layout and the pixels with what was chosen. The fixture opens the reader
 * without turn animation, and the tests reach the sheets through its menu. A change that alters
 * the layout is wrapped in layOutAfter(), so that spans() is read from the new layout. Messages
 * and pictures come later, so the helpers poll for them.
 */
#include <QDir>
#include <QFontInfo>

#include "database/novel_content_fulter_manage.h"
#include "page/content_filter/content_filter_controller.h"
#include "page/novel/settings/reader_settings_controller.h"
#include "page/novel/view/background.h"
#include "platform/fonts.h"
#include "reader_fixture.h"
#include "support/page_window.h"
#include "support/sample_pictures.h"
#include "utils/files.h"
#include "widget/file_picker_controller.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

using testing::ElementsAre;

constexpr QPoint kMiddle{180, 320};
// A point near the top left corner that the sheets leave free, so a tap here closes them.
constexpr QPoint kAboveSheet{6, 60};
// The row of the first theme after the presets, which take rows 0 to 16.
constexpr int kCustomTheme = 17;
// An icon font whose family name cannot be mistaken for a text font's, so its use can be told by
// name. The font test needs it installed.
constexpr auto kIconFontFile = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

class ReaderSettings : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // Only the reader and the filter page can be reached by name here, which is what these
        // tests navigate to.
        window.emplace(std::vector{route<NovelPageProvider>(u"/novel"_s),
                                   route<ContentFilterController>(u"/novelContentFilterView"_s)});
        window->resize(360, 640);
        open(window->navigator, PageSwitch::none);
        window->settle();
    }

    // The window's pages use what the base provides, so they go first.
    void TearDown() override {
        window.reset();
        ReaderTest::TearDown();
    }

    void click(std::initializer_list<const char*> names) {
        for (const char* name : names) window->click(name);
    }

    // Needs the reader to be on top and its middle zone to mean the menu, since it starts with a
    // tap there.
    void openFromMenu(std::initializer_list<const char*> names) {
        window->clickAt(kMiddle);
        click(names);
        window->settle();
    }

    // A row's controls are named by its label and a sign: = is the field, + and - are the buttons.
    // Return stores what was typed.
    void enter(const QString& label, const QString& text) {
        window->fill(label + u'=', text);
        window->press(Qt::Key_Return);
    }

    QString shown(const QString& label) const { return window->find(label + u'=').property("text").toString(); }

    /// Answers the file picker with a new file.
    void pick(const QString& name, const QByteArray& bytes) {
        // The picker opens some time after the click, so it is awaited. Closing it with a path is
        // the same as the user choosing that file.
        const QString path = QDir::home().filePath(name);
        writeFile(path, bytes);
        ASSERT_TRUE(waitUntil([this] { return window->navigator.top<FilePickerController>(); }));
        window->navigator.top()->closeWith(path);
    }

    // Takes the newest message away at each look, whether it matches or not, so one message cannot
    // satisfy two checks.
    bool toasted(const QString& start) {
        return waitUntil([&] { return !toasts.messages.isEmpty() && toasts.messages.takeLast().startsWith(start); });
    }

    // The pixel at (1, 100) lies left of the text, so it shows the background alone.
    bool pageBecomes(const QColor& color) const {
        return waitUntil([&] { return window->screenshot().pixelColor(1, 100) == color; });
    }

    // Restores the size afterwards, because the points used for taps hold for 360 by 640.
    void screenshots(const QString& name) {
        window->screenshots(name);
        window->resize(360, 640);
    }

    // Waits for the queued writes before reading. A filter becomes a line such as 广告>□ off top,
    // and sorting makes the result independent of the stored order.
    static QStringList filters() {
        await(DataBaseUtils::database().afterWrites([] {}));
        QStringList lines;
        for (const NovelContentFilter& filter : NovelContentFulterManage::getAllSync()) {
            lines.append(*filter.src + u'>' + *filter.to + (*filter.enable ? "" : " off") +
                         (filter.topTime ? " top" : ""));
        }
        lines.sort();
        return lines;
    }

    Profile& profile = Profile::instance();
    std::optional<PageWindow> window;
};

TEST_F(ReaderSettings, EachRowStepsItsOwnMeasureOfThePage) {
    const struct {
        QString label;
        // A pointer to member lets one loop read a different field of the setting for each row.
        double ReadSetting::*measure;
        double expected;
    } cases[] = {
        {"字体大小", &ReadSetting::fontSize, 19},      {"字体间距", &ReadSetting::fontSpacing, 0.1},
        {"标题间距", &ReadSetting::titleInterval, 10}, {"左右间距", &ReadSetting::leftPadding, 10},
        {"上边距", &ReadSetting::topPadding, 6},       {"下边距", &ReadSetting::bottomPadding, 6},
        {"行高", &ReadSetting::lineHeight, 1.6},       {"段距", &ReadSetting::paragraphPadding, 22},
        {"页脚高度", &ReadSetting::footerHeight, 16},
    };
    openFromMenu({"设置"});
    // Opening the sheet must put the menu away.
    EXPECT_FALSE(reader->showMenu());
    for (const auto& c : cases) {
        layOutAfter([&] { window->click(c.label + u'+'); });
        // Checks the measure used by the layout, while the next line checks the number in the
        // field. A row wired to the wrong setting fails the first.
        EXPECT_DOUBLE_EQ(reader->spans()->setting.*c.measure, c.expected) << c.label;
        EXPECT_EQ(shown(c.label), QString::number(c.expected));
    }
    layOutAfter([&] { window->click("缩进-"); });
    EXPECT_EQ(reader->spans()->setting.indentation, 1);

    const std::pair<const char*, PageSwitch> modes[] = {
        {"滚动", PageSwitch::scroll}, {"覆盖", PageSwitch::cover}, {"仿真", PageSwitch::curl},
        {"淡入", PageSwitch::fade},   {"无", PageSwitch::none},    {"滑动", PageSwitch::slide},
    };
    // The reader opened without animation, and that mode comes fifth in the list, so each click
    // really changes the mode and brings a new layout.
    for (const auto& mode : modes) {
        layOutAfter([&] { window->click(mode.first); });
        EXPECT_EQ(reader->spans()->setting.pageSwitch, mode.second);
    }
    screenshots("settings");

    // Pulled down by 40 the sheet stays, and by 160 it closes and leaves the reader on top.
    window->drag("sheetHandle", {0, 40});
    EXPECT_TRUE(window->navigator.top<ReaderSettingsController>());
    window->drag("sheetHandle", {0, 160});
    EXPECT_EQ(window->navigator.top(), reader);
}

TEST_F(ReaderSettings, AFieldFiltersKeysAndShowsWhatWasStored) {
    // The font size is held between 15 and 40: 3 gives 15 and 99 gives 40. Then 77 gives 40 once
    // more, where the stored value does not change but the field must still drop the 77. In 2x45
    // the letter is refused and two digits remain, 24. A lone point is no number and leaves 1.8.
    const struct {
        QString label, typed, expected;
    } cases[] = {
        {"字体大小", "3", "15"}, {"字体大小", "99", "40"}, {"字体大小", "77", "40"}, {"字体大小", "2x45", "24"},
        {"行高", "9", "3.0"},    {"行高", "1.85", "1.8"},  {"行高", ".", "1.8"},     {"缩进", "53", "3"},
    };
    openFromMenu({"设置"});
    for (const auto& c : cases) {
        enter(c.label, c.typed);
        EXPECT_EQ(shown(c.label), c.expected) << c.typed;
    }
    EXPECT_FALSE(reader->showMenu());

    // Without Return the 7 is not stored, so once another field is clicked this one shows 20.
    window->fill("段距=", "7");
    window->click("行高=");
    EXPECT_EQ(shown("段距"), "20");

    // The profile is changed behind the sheet, and the button must step from that value: 100
    // becomes 105.
    profile.setNovelTitleInterval(100);
    window->click("标题间距+");
    EXPECT_EQ(shown("标题间距"), "105");
    enter("标题间距", "30");
    EXPECT_EQ(profile.novelTitleInterval(), 30);
}

TEST_F(ReaderSettings, EveryPresetPictureSuitsItsColor) {
    // Two own themes come after the presets, which accounts for the two extra rows below.
    AppDataUniqueMange::appDataUnique().novelThemes = {{.bgColor = 0xFF112233},
                                                       {.bgColor = 0xFF445566, .textColor = 1}};
    ThemeRows themes;
    ASSERT_EQ(themes.rows()->rowCount(), kCustomTheme + 2);
    // Rows 8 to 16 are the presets with a picture.
    for (int row = 8; row < kCustomTheme; ++row) {
        themes.choose(row);
        const QImage picture = loadBackgroundPicture(profile.novelBackgroundImg(), 0);
        ASSERT_FALSE(picture.isNull()) << row;
        // Scaling down to one pixel gives about the mean colour of the picture.
        const QRgb mean = picture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
        const QRgb color = profile.novelBackgroundColor();
        // Adds the differences of the three channels. Ten in each makes 30 and already fails, so
        // the plain colour stays close to the picture it stands in for.
        EXPECT_LT(
            qAbs(qRed(mean) - qRed(color)) + qAbs(qGreen(mean) - qGreen(color)) + qAbs(qBlue(mean) - qBlue(color)), 30)
            << row;
    }
    // Of the two own themes, this row gives the second in the list.
    themes.choose(kCustomTheme);
    EXPECT_EQ(profile.novelBackgroundColor(), 0xFF445566);
}

TEST_F(ReaderSettings, OwnColorsComeBackAfterAPreset) {
    openFromMenu({"设置", "背景", "背景颜色", "#2196F3"});
    EXPECT_EQ(profile.novelBackgroundColor(), 0xFF2196F3);
    // For red 33, green 150 and blue 243 the hue is 240 - 60 * 117 / 210, which rounds to 207.
    EXPECT_TRUE(window->sees("207°"));
    screenshots("settings-color");
    window->press(Qt::Key_Escape);

    click({"文字", "文字颜色"});
    // Black has no hue, yet the one chosen for it holds when it is brightened.
    window->click("hue");
    // Dragging right and up raises both saturation and brightness, so the black text takes on the
    // hue picked before.
    window->drag("shades", {165, -120});
    // A click in the middle of the bar means half of 360, with some room for whole pixels. The
    // alpha bar below gives half of 255 in the same way.
    EXPECT_NEAR(QColor(profile.novelFontColor()).hue(), 180, 4);
    EXPECT_EQ(QColor(profile.novelFontColor()).value(), 255);
    window->click("alpha");
    const QRgb ownText = profile.novelFontColor();
    EXPECT_NEAR(qAlpha(ownText), 128, 4);
    window->clickAt(kAboveSheet);

    window->click("theme9");
    EXPECT_EQ(profile.novelBackgroundImg(), "assets/bg/001.jpg");
    // The sheet marks the theme a little after the click, so the screenshot waits for it.
    ASSERT_TRUE(waitUntil([&] { return window->find("theme9").property("selected").toBool(); }));
    screenshots("settings-picture");
    window->click(u"theme%1"_s.arg(kCustomTheme));
    // The own text colour must return whole, with its alpha, although the preset has put another
    // in its place.
    EXPECT_EQ(profile.novelFontColor(), ownText);
    window->clickAt(kAboveSheet);
    // QColor ignores the alpha of a plain number and makes it opaque, so six digits are enough.
    EXPECT_TRUE(pageBecomes(0x2196F3));
}

TEST_F(ReaderSettings, OnlyAPictureThatWasCopiedBecomesTheBackground) {
    const QByteArray picture = samplePicture({20, 20}, Qt::red);
    openFromMenu({"设置", "背景", "背景图像"});
    window->settle();
    // Closes the picker without a choice, which must be reported and change nothing.
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(toasted("未选择文件"));

    click({"背景", "背景图像"});
    // The name says picture but the bytes do not, so the content decides.
    pick("text.png", "no picture");
    EXPECT_TRUE(toasted("导入背景图像失败"));

    // A directory with the name of the copy makes writing it fail, though the picture itself is
    // good.
    ASSERT_TRUE(QDir().mkpath(novelBackgroundDir() + "blocked.png"));
    click({"背景", "背景图像"});
    pick("blocked.png", picture);
    EXPECT_TRUE(toasted("导入背景图像失败"));
    EXPECT_EQ(profile.novelBackgroundImg(), "");

    click({"背景", "背景图像"});
    pick("red.png", picture);
    // The profile keeps the bare file name of the copy, not the path it was picked from.
    ASSERT_TRUE(waitUntil([&] { return profile.novelBackgroundImg() == "red.png"; }));
    click({"背景", "背景图像蒙板", "黑色"});
    screenshots("settings-filter");
    window->press(Qt::Key_Escape);
    window->click("背景");
    screenshots("settings-menu");
    click({"背景像填充样式", "原始大小 (none)"});
    window->press(Qt::Key_Escape);
    // At its own size the picture of 20 by 20 does not reach this pixel, so the background colour
    // shows there.
    EXPECT_TRUE(pageBecomes(0xF5DEB3));
    openFromMenu({"设置", "背景", "背景像填充样式", "最小适应屏幕 (cover)"});
    window->press(Qt::Key_Escape);
    // Now the picture fills the window, and the black mask chosen above darkens its red from 255
    // to 117, which is 0x75.
    EXPECT_TRUE(pageBecomes(0x750000));

    openFromMenu({"设置", "背景", "清除背景图像"});
    EXPECT_EQ(profile.novelBackgroundImg(), "");
    // The own theme has to forget the picture as well, or choosing that theme would bring it back.
    EXPECT_EQ(customTheme().img, "");
}

TEST_F(ReaderSettings, MoreOptionsTurnTheirSettings) {
    const std::pair<const char*, std::function<bool(const Profile&)>> switches[] = {
        {"字体加粗", &Profile::novelFontBold},           {"显示页脚分隔线", &Profile::novelFooterDivider},
        {"正文标题居中", &Profile::novelTitleCenter},    {"长按复制", &Profile::novelLongCopyMode},
        {"显示电量时间", &Profile::novelShowSystemInfo}, {"阅读时屏幕常亮", &Profile::novelKeepOn},
    };
    // With 0 stored, the title has no size of its own, and the first step counts from the size of
    // the text, as checked below.
    AppDataUniqueMange::appDataUnique().novelTitleFontSize = 0;
    openFromMenu({"设置", "更多..."});
    for (const auto& [label, isOn] : switches) {
        // Reads the state first and expects the opposite, so the test holds whatever the defaults
        // are.
        const bool before = isOn(profile);
        window->click(label);
        EXPECT_NE(isOn(profile), before) << label;
        // The switch on show must follow the stored value.
        EXPECT_NE(window->find(label).property("on").toBool(), before) << label;
    }
    click({"繁体", "正文标题字号+", "正文标题顶部间隔+"});
    EXPECT_EQ(profile.novelConvTextType(), 2);
    EXPECT_EQ(profile.novelTitleFontSize(), profile.novelFontSize() + 3);
    EXPECT_EQ(profile.novelTitleTop(), 5);
    screenshots("settings-more");
}

TEST_F(ReaderSettings, AFontIsImportedOnceItsCopySucceedsAndSetsTheText) {
    const QByteArray font = readFile(kIconFontFile);
    // QFontInfo names the font really used, not the one asked for, so a fallback can be seen.
    const auto family = [this] { return QFontInfo(reader->spans()->setting.bodyFont()).family(); };
    // Has the name of a font but cannot be loaded, so it is listed without being usable.
    writeFile(fontDir() + "broken.ttf", "no font");
    // A directory in the place of the copy makes the import below fail while writing.
    ASSERT_TRUE(QDir().mkpath(fontDir() + "Mine.OTF"));
    const QColor page = window->screenshot().pixelColor(1, 100);
    openFromMenu({"设置", "文字", "字体"});
    EXPECT_TRUE(pageBecomes(page)) << "the font sheet leaves the page as bright as it is";
    window->click("+ 导入字体");
    // The bytes are those of a good font, so it is the file's name that is refused.
    pick("web.woff", font);
    EXPECT_TRUE(toasted("请选择字体文件"));
    window->click("+ 导入字体");
    pick("Mine.OTF", font);
    EXPECT_TRUE(toasted("写入字体文件失败"));

    // With the way clear, the same choice succeeds, which shows that the failure left nothing
    // behind to block it. The capital extension is accepted.
    ASSERT_TRUE(QDir().rmdir(fontDir() + "Mine.OTF"));
    window->click("+ 导入字体");
    pick("Mine.OTF", font);
    EXPECT_TRUE(toasted("字体已保存到" + fontDir()));
    EXPECT_TRUE(waitUntil([&] { return window->centreOf("Mine.OTF").y() > window->centreOf("broken.ttf").y(); }))
        << "an imported font comes at the end";
    window->click("Mine.OTF");
    EXPECT_TRUE(waitUntil([&] { return family() == "Material Icons"; }));
    // A font that does not load must fall back to the default family instead of keeping the one
    // before.
    layOutAfter([&] { window->click("broken.ttf"); });
    EXPECT_EQ(family(), kDefaultFontFamily);
    layOutAfter([&] { window->click("默认"); });
    EXPECT_EQ(family(), kDefaultFontFamily);
    screenshots("settings-fonts");
}

TEST_F(ReaderSettings, TapZonesAlwaysKeepAMenu) {
    // One zone without an operation, so that the label for this case is on show.
    profile.setNovelAreaTap({.topRight = std::nullopt});
    openFromMenu({"更多", "翻页区域"});
    EXPECT_TRUE(window->sees("无操作"));
    screenshots("tap-zones");
    const auto assign = [this](QPoint at, const char* operation) {
        window->clickAt(at);
        window->click(operation);
        window->settle();
    };
    // The zone's own position is used, so the tap lands just inside its corner wherever the page
    // puts it.
    const QQuickItem& first = window->find("zone0");
    assign(first.mapToScene({24, 24}).toPoint(), "取消");  // The corner of the first zone is the zone's.
    assign(kMiddle, "下一页");
    // The middle is the only zone with the menu at this point, so giving it away would leave no
    // way to open one.
    EXPECT_TRUE(toasted("保存失败!必须有一个菜单"));
    assign({30, 620}, "取消");
    // Once another zone has the menu, the middle may change.
    assign({350, 330}, "菜单");
    assign(kMiddle, "下一页");
    // The zones not named keep their defaults, which also proves that the two cancelled choices
    // changed nothing.
    const AreaTap expected{.topRight = std::nullopt, .center = OperationType::next, .centerRight = OperationType::menu};
    EXPECT_EQ(profile.novelAreaTap(), expected);

    window->click("返回");
    window->settle();
    // The same tap that used to open the menu now turns to page 2.
    window->clickAt(kMiddle);
    EXPECT_EQ(place(), std::pair(0, 2));
}

TEST_F(ReaderSettings, FiltersAreEditedPinnedAndAppliedOnReturn) {
    // The last four characters of a paragraph, which the final step replaces in the reader.
    const QString word = reader->spans()->paragraphs.at(1).right(4);
    openFromMenu({"更多", "内容过滤"});
    EXPECT_TRUE(window->sees("暂无过滤内容"));
    screenshots("filters-empty");
    for (const QString& src : {u"广告"_s, u"求月票"_s, u"未完待续"_s}) {
        window->click("添加");
        window->fill("过滤内容", src);
        window->fill("替换内容", "□");
        window->click("确定");
        // Waits for the dialog to close, or the next round would type into the old one.
        ASSERT_TRUE(window->seesNo("手动过滤替换"));
    }
    const auto isAbove = [this](const char* upper, const char* lower) {
        return waitUntil([&] { return window->centreOf(upper).y() < window->centreOf(lower).y(); });
    };
    // A drag to the left uncovers the row's actions. The call to filters() is there for its wait
    // on the writes, and its result is dropped.
    const auto act = [this](const char* src, const char* action) {
        window->drag(src, {-150, 0});
        window->click(action);
        filters();
    };
    act("求月票", "置顶");
    act("未完待续", "置顶");
    // The filter pinned last stands first, and the pinned ones stand above the rest.
    EXPECT_TRUE(isAbove("未完待续", "求月票") && isAbove("求月票", "广告"));
    // Counting from 0, this is the second switch from the top, that of 求月票.
    window->click({"enable", 1});
    EXPECT_THAT(filters(), ElementsAre("广告>□", "未完待续>□ top", "求月票>□ off top"));
    // A tap on the row uncovers the actions as well as a drag does.
    window->click("广告");
    EXPECT_TRUE(waitUntil([&] { return window->centreOf("置顶").x() > window->centreOf("广告").x(); }));
    EXPECT_GT(window->centreOf("广告").x(), 0) << "the filter stays in sight beside its actions";
    screenshots("filters");
    // A tap on the empty part of the list covers them again.
    window->clickAt({180, 500});
    EXPECT_TRUE(window->seesNo("删除"));

    act("未完待续", "取消置顶");
    EXPECT_TRUE(isAbove("广告", "未完待续"));
    act("求月票", "编辑");
    window->fill("过滤内容", "求推荐");
    screenshots("filters-dialog");
    QList<qsizetype> counts;
    const QObject watcher;
    NovelContentFulterManage::collection().watch(&watcher,
                                                 [&] { counts.append(NovelContentFulterManage::getAllSync().size()); });
    window->click("确定");
    ASSERT_TRUE(window->seesNo("手动过滤替换"));
    // The edit changes the text a filter looks for. At both notices the list holds three filters,
    // so watchers do not see the old one gone and the new one missing, nor both at once.
    EXPECT_THAT(counts, ElementsAre(3, 3)) << "one transaction";
    window->click("添加");
    window->fill("替换内容", "□");
    window->click("确定");
    // An empty search text is refused, and the dialog stays open so that the input is not lost.
    EXPECT_TRUE(toasted("请填写过滤内容"));
    EXPECT_TRUE(window->sees("手动过滤替换"));
    window->press(Qt::Key_Escape);
    ASSERT_TRUE(window->seesNo("手动过滤替换"));
    act("广告", "删除");
    // The edited filter has kept its pin and its switched-off state.
    EXPECT_THAT(filters(), ElementsAre("未完待续>□", "求推荐>□ off top"));
    // Leaving the filter page makes the reader lay out its text again, which is when the changes
    // take effect.
    layOutAfter([&] { window->press(Qt::Key_Escape); });

    // Opens the page with the dialog already filled with the word, so only the replacement has to
    // be typed.
    detach(reader->showContentFilters(word));
    window->fill("替换内容", "〇〇");
    window->press(Qt::Key_Return);
    ASSERT_TRUE(window->seesNo("手动过滤替换"));
    layOutAfter([&] { window->press(Qt::Key_Escape); });
    // The text in the layout itself has changed, not just its picture.
    EXPECT_TRUE(reader->spans()->paragraphs.at(1).endsWith(u"〇〇"));
}

}  // namespace
}  // namespace qoru
