/*
 * Works the file picker as a user would, by clicks, typed paths and keys, in a window with a
 * navigator. Each test writes its files below the home folder, opens a picker and holds the
 * pending result. Choosing a file fulfils that result with its path, and Escape fulfils it with
 * nothing. The later tests depend on timing: they click while the picker is still moving in, or
 * replay the second half of a double click.
 */
#include <QDir>
#include <QTest>

#include "support/page_window.h"
#include "utils/files.h"
#include "widget/file_picker_controller.h"
#include "widget/navigator_view.h"

namespace qoru {
namespace {

TEST(FilePicker, BrowsesByClicksAndTypedPathsToAFileThatFits) {
    const QDir home = QDir::home();
    for (const char* name : {"书/旧.ZIP", "书/新.zip", "书/笔记.txt", "书/存档/a.txt", "空/b.txt"}) {
        writeFile(home.filePath(name), "content");
    }
    PageWindow window;
    // The starting folder does not exist, so the picker falls back to the home folder, where the
    // next click finds 空.
    auto picked = Dialogs::pickFile(window.navigator, {.patterns = {"*.zip"}, .folder = home.filePath("gone")});

    window.click("空");
    // The folder does hold b.txt, but that does not fit the pattern.
    EXPECT_TRUE(window.sees("没有可选的文件"));
    window.click("上一级");
    window.click("书");
    // The pattern *.zip also accepts the upper-case ending.
    EXPECT_TRUE(window.sees("旧.ZIP"));
    EXPECT_FALSE(window.texts().contains("笔记.txt"));
    window.screenshots("file_picker");

    const auto enter = [&](const QString& path) {
        window.fill("文件或文件夹的路径", path);
        window.press(Qt::Key_Return);
    };
    // A relative path counts from the folder shown. This file exists there but has the wrong
    // ending, so the picker stays open.
    enter("笔记.txt");
    EXPECT_TRUE(window.sees("请选择 *.zip 文件"));
    enter("missing.zip");
    EXPECT_TRUE(window.seesPart("无法打开"));
    window.click("主目录");
    EXPECT_TRUE(window.sees(home.path())) << "the field follows the folder again after typing";
    // A leading ~ stands for the home folder.
    enter("~/书/旧.ZIP");
    EXPECT_EQ(await(std::move(picked)), home.filePath("书/旧.ZIP"));
}

TEST(FilePicker, ADoubleClickOnAFolderChoosesNothingInIt) {
    writeFile(QDir::home().filePath("书/库/a.zip"), "content");
    PageWindow window;
    const auto picked = Dialogs::pickFile(window.navigator, {.folder = QDir::home().filePath("书")});

    // Taken before the first click, because that click replaces the row with the contents of the
    // folder.
    const QPoint row = window.centreOf("库");
    window.clickAt(row);
    window.find("a.zip");
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;  // Added after each click, to keep them apart.
    window.clickAt(row);
    // Had the second click chosen a.zip, the picker would no longer be on top.
    ASSERT_TRUE(window.navigator.top<FilePickerController>());
    window.click("a.zip");
    EXPECT_TRUE(waitUntil([&] { return picked.isReady(); }));
}

TEST(FilePicker, ListsFoldersFirstAndNumbersByTheirValue) {
    const QString folder = QDir::home().filePath("卷");
    for (const char* name : {"第10章.txt", "第2章.txt", "第1章.txt", "第12卷/a.txt", "第9卷/a.txt"}) {
        writeFile(folder + "/" + name, "content");
    }
    PageWindow window;
    const auto picked = Dialogs::pickFile(window.navigator, {.folder = folder});
    window.find("第10章.txt");

    QAbstractListModel& rows = *window.navigator.top<FilePickerController>()->entries();
    // Looks up the number of the role by its name, so the test does not depend on how the model
    // numbers its roles.
    const int name = rows.roleNames().key("name");
    QStringList names;
    for (int row = 0; row < rows.rowCount(); ++row) names.append(rows.index(row).data(name).toString());
    // Compared character by character, 第10章 would come before 第2章 and 第12卷 before 第9卷. Here the
    // digits count as numbers.
    EXPECT_EQ(names, QStringList({"第9卷", "第12卷", "第1章.txt", "第2章.txt", "第10章.txt"}));
}

TEST(FilePicker, APickerForAPurposeReopensWhereItsLastPickWasWhileThatFolderExists) {
    const QDir home = QDir::home();
    writeFile(home.filePath("书/甲/a.txt"), "content");
    PageWindow window;
    // Opens a picker, notes its folder and leaves with Escape. The folder is read first, while the
    // picker is still on top.
    const auto opensIn = [&](FileRequest request) {
        auto picked = Dialogs::pickFile(window.navigator, std::move(request));
        const QString folder = window.navigator.top<FilePickerController>()->folder();
        window.press(Qt::Key_Escape);
        EXPECT_EQ(await(std::move(picked)), std::nullopt);
        return folder;
    };

    auto picked = Dialogs::pickFile(window.navigator, {.purpose = "book"});
    window.click("书");
    window.click("甲");
    window.click("a.txt");
    EXPECT_EQ(await(std::move(picked)), home.filePath("书/甲/a.txt"));

    EXPECT_EQ(opensIn({.purpose = "book"}), home.filePath("书/甲"));
    EXPECT_EQ(opensIn({.purpose = "book"}), home.filePath("书/甲")) << "leaving without a pick keeps the place";
    // Places are kept per purpose, so another purpose, or none, starts at home.
    EXPECT_EQ(opensIn({.purpose = "font"}), home.path());
    EXPECT_EQ(opensIn({}), home.path());
    ASSERT_TRUE(QDir(home.filePath("书/甲")).removeRecursively());
    // With the remembered folder gone, the requested one is used. Leaving without a pick does not
    // store it, so the next request without a folder opens at home.
    EXPECT_EQ(opensIn({.folder = home.filePath("书"), .purpose = "book"}), home.filePath("书"));
    EXPECT_EQ(opensIn({.purpose = "book"}), home.path());
}

// Where a control of the picker stands once the picker has come in, opened on `folder`.
QPoint placeInPicker(PageWindow& window, const QString& folder, const QString& control) {
    auto picked = Dialogs::pickFile(window.navigator, {.folder = folder});
    const QPoint place = window.centreOf(control);
    window.press(Qt::Key_Escape);
    EXPECT_EQ(await(std::move(picked)), std::nullopt);
    window.settle();
    return place;
}

void clickNow(PageWindow& window, QPoint place) {
    // Sends the events straight to a point measured earlier, without looking for the control,
    // which may still be moving.
    QTest::mouseMove(&window.window(), place);
    QTest::mouseClick(&window.window(), Qt::LeftButton, Qt::NoModifier, place);
}

TEST(FilePicker, TakesAClickWhereAFileWillStandWhileThePickerStillComesIn) {
    const QString folder = QDir::home().filePath("备份");
    writeFile(folder + "/a.zip", "content");
    writeFile(folder + "/b.zip", "content");
    PageWindow window;
    const QPoint place = placeInPicker(window, folder, "b.zip");

    // The same folder is opened again, so b.zip will come to rest at the measured place.
    auto picked = Dialogs::pickFile(window.navigator, {.folder = folder});
    ASSERT_TRUE(waitUntil([&] { return window.navigator.top<FilePickerController>()->entries()->rowCount() == 2; }));
    // If the picker already stood still, the click below would prove nothing about one in motion.
    EXPECT_TRUE(window.window().findChild<NavigatorView*>()->isMoving()) << "the files were listed after it came in";
    clickNow(window, place);
    EXPECT_EQ(await(std::move(picked)), folder + "/b.zip");
}

TEST(FilePicker, TheSecondHalfOfTheDoubleClickThatOpenedItDoesNothingInIt) {
    const QString folder = QDir::home().filePath("备份");
    QDir().mkpath(folder);
    PageWindow window;
    const QPoint home = placeInPicker(window, folder, "主目录");

    // As if the page's control there had opened the picker on its first click.
    window.clickAt(home);
    const auto picked = Dialogs::pickFile(window.navigator, {.folder = folder});
    // With the added interval taken back, the click below falls within the double-click time of
    // the one made before the picker opened.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;  // Added after each click, to keep them apart.
    clickNow(window, home);
    window.settle();
    FilePickerController& picker = *window.navigator.top<FilePickerController>();
    // Had the click counted, the button for the home folder would have changed this.
    EXPECT_EQ(picker.folder(), folder);

    window.clickAt(home);
    EXPECT_EQ(picker.folder(), QDir::homePath()) << "the next click counts again";
    EXPECT_FALSE(picked.isReady());
}

}  // namespace
}  // namespace qoru
