/*
 * Drives the program through clicks and key presses and checks what then shows on screen, in the
 * navigator and on disk. Tests of start-up, caches and shutdown build a RunningApp, while tests of
 * single pages push a controller onto the navigator of a PageWindow. Where a test is about what
 * survives a restart, it lets one RunningApp go out of scope and builds a second, so the scopes
 * matter. Pages are found by their Chinese wording, so rewording them means changing these tests
 * too.
 */
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <sys/stat.h>

#include "database/app_data_unique_mange.h"
#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "page/about/about_controller.h"
#include "page/about/document_controller.h"
#include "page/home/home_tab_model.h"
#include "page/home/mine_controller.h"
#include "platform/directories.h"
#include "support/page_window.h"
#include "support/running_app.h"
#include "utils/files.h"
#include "utils/utils.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

// Takes the place of the desktop's browser for https addresses while it is alive, so a test can
// read the address and nothing is launched. Other schemes are not caught.
class Browser : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its name through the meta-object, so open() has to stay invokable
    // and keep this spelling.
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    // The table of handlers belongs to the whole process, so the entry must go before the object
    // does.
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    Q_INVOKABLE void open(const QUrl& url) { opened = url.toString(); }

    QString opened;
};

// Only the site id varies. isStored() builds the same item again to learn its record id, so
// writing and looking up must both go through here.
CacheDataItem chapterOf(const QString& siteId) {
    return {.siteId = siteId, .searchUrl = "book", .time = 1, .chapterIndex = 0, .content = "[]"};
}

bool isStored(const QString& siteId) {
    return CacheDataItemManage::getSync(chapterOf(siteId).recordId()).has_value();
}

TEST(Shell, OpensTheAboutPageAndItsDocuments) {
    RunningApp app;
    // The version is spelled out here and for the about page below, so a new version has to change
    // both.
    EXPECT_EQ(app.window().title(), "QoruApp - 1.1.9+1");
    app.click("我的");
    app.screenshots("home");
    app.click("关于");
    EXPECT_TRUE(app.sees("Version 1.1.9+1"));
    EXPECT_TRUE(app.seesPart("db:"));
    app.screenshots("about");

    app.click("关于Qoru");
    EXPECT_TRUE(app.seesPart("Qoru 是一个桌面阅读器"));
    app.screenshots("readme");
    app.press(Qt::Key_Escape);
    app.click("更新记录");
    EXPECT_TRUE(app.seesPart("首个版本"));
    app.click("返回");
    // The third way back, after Escape and the 返回 button: it leaves the about page itself.
    app.clickAt({100, 400}, Qt::BackButton);
    EXPECT_TRUE(app.seesNo("Qoru"));

    // Only the home page is left by now, and Escape must not close that one.
    app.press(Qt::Key_Escape);
    EXPECT_EQ(app.navigator().currentRoute(), "/appinit");
    EXPECT_TRUE(app.sees("清理缓存"));
}

TEST(Shell, TheAboutPageLeadsToTheMakersPagesOrElseToTheProgramsOwnDocuments) {
    const Browser browser;
    PageWindow window;
    // The rules have an address and feedback has none, so the first button must reach the browser
    // and the second must open a built-in document.
    window.navigator.push(std::make_unique<AboutController>(window.navigator, "", "https://rules.test/"));
    window.click("规则下载");
    EXPECT_EQ(browser.opened, "https://rules.test/");
    window.click("反馈问题");
    EXPECT_TRUE(window.seesPart("能据以修好问题"));
    window.screenshot("feedback");
    window.press(Qt::Key_Escape);

    window.navigator.push(std::make_unique<AboutController>(window.navigator, "", ""));
    window.click("规则下载");
    EXPECT_TRUE(window.seesPart("Qoru 不自带站点规则"));
    // Still the address from the first click, which shows that this click opened a document
    // instead of the browser.
    EXPECT_EQ(browser.opened, "https://rules.test/");
}

TEST(Shell, TheProgramsDocumentsLeaveOutTheirPictures) {
    PageWindow window;
    // One section holds nothing but pictures, so its heading must go with them. The other has a
    // picture inside a sentence, whose words must stay.
    window.navigator.push(std::make_unique<DocumentController>(
        window.navigator, "关于Qoru",
        "# Qoru\n\nA reader.\n\n## Screenshots\n\n![The shelf](docs/shelf.png)\n![The reader](docs/reader.png)\n\n"
        "## Running it\n\nRun ![a picture](docs/run.png) it.\n"));
    ASSERT_TRUE(window.seesPart("Running it"));
    const QString text = window.texts().join(u'\n');
    EXPECT_FALSE(text.contains("Screenshots")) << text;
    // A QTextDocument holds this character wherever an image stands, so finding one means that a
    // picture was kept.
    EXPECT_FALSE(text.contains(QChar::ObjectReplacementCharacter)) << text;
    EXPECT_TRUE(text.contains("A reader.")) << text;
    // Two spaces, because the blanks on both sides of the removed picture remain.
    EXPECT_TRUE(text.contains("Run  it.")) << text;
}

TEST(Shell, ANarrowWindowsTablesBreakOnlyBetweenWordsAndStayOnThePage) {
    PageWindow window;
    // Too narrow for four columns of unbroken text, so cells have to wrap.
    window.resize(360, 700);
    window.navigator.push(std::make_unique<DocumentController>(
        window.navigator, "关于Qoru",
        "# Qoru\n\n| library | for | licence | how |\n| --- | --- | --- | --- |\n"
        "| QuickJS 2025-04-26 | rule scripts | Apache-2.0 | companion plug-in |\n"
        "| cheerio 1.0.0-rc.12 | simplified and traditional Chinese | BSD-3-Clause | compiled in |\n"));
    ASSERT_TRUE(window.seesPart("QuickJS"));
    QQuickItem& view = window.find("document");
    QTextDocument& document = *view.property("textDocument").value<QQuickTextDocument*>()->textDocument();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, block.text());
        // The last line ends with its block and proves nothing, so a block of three lines is
        // checked after the first and the second.
        for (int i = 0; i + 1 < layout.lineCount(); ++i) {
            // Both numbers count from the start of the block. If "rule scripts" wraps after its
            // blank, the first line has start 0 and length 5, and a break at 5 is allowed; one at
            // 7 would split "scripts".
            breaks.setPosition(layout.lineAt(i).textStart() + layout.lineAt(i).textLength());
            EXPECT_TRUE(breaks.isAtBoundary()) << "broken inside a word: " << block.text();
        }
    }
    EXPECT_LE(document.size().width(), view.width());
}

/// Clicks a link of the document on top, by its text.
void clickLink(WindowDriver& window, const QString& text) {
    QQuickItem& view = window.find("document");
    const QTextDocument* const document = view.property("textDocument").value<QQuickTextDocument*>()->textDocument();
    // find() selects the first match, so the text should not occur earlier outside the link. One
    // character further on lies within the link and not at its edge.
    const int at = document->find(text).selectionStart() + 1;
    QRectF place;
    // positionToRectangle belongs to the QML text item and is called by name, as its C++ class is
    // not public.
    QMetaObject::invokeMethod(&view, "positionToRectangle", Q_RETURN_ARG(QRectF, place), Q_ARG(int, at));
    window.clickAt(view.mapToScene(place.center()).toPoint());
}

TEST(Shell, TheProgramsDocumentsLeadToEachOtherAndToTheirHeadings) {
    PageWindow window;
    // Sixty paragraphs push the last heading out of view, so that following its link has to
    // scroll.
    const QString markdown = "# 关于 Qoru\n\n见[规则下载](rules.md)，或看[最后一节](#最后一节)。\n\n" +
                             QString("一段话。\n\n").repeated(60) + "## 最后一节\n\n完。\n";
    window.navigator.push(
        std::make_unique<DocumentController>(window.navigator, "关于Qoru", markdown, ":/assets/help/about.md"));
    clickLink(window, "规则下载");
    ASSERT_TRUE(window.seesPart("Qoru 不自带站点规则"));
    // The page the window began with, the document, and the one it opened. Escape brings this back
    // to two.
    EXPECT_EQ(window.navigator.stack().size(), 3);
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.seesNo("Qoru 不自带站点规则"));

    // The item that scrolls is three parents above the text, so a change in the page's nesting has
    // to be followed here.
    const QQuickItem* const scrolled = window.find("document").parentItem()->parentItem()->parentItem();
    EXPECT_EQ(scrolled->property("contentY").toDouble(), 0);
    clickLink(window, "最后一节");
    EXPECT_TRUE(waitUntil([&] { return scrolled->property("contentY").toDouble() > 0; }));
    EXPECT_EQ(window.navigator.stack().size(), 2) << "a heading of the same document opens no page";
}

TEST(Shell, ADestinationThatOpensARouteLeavesTheTabAsItWas) {
    PageWindow window(stubRoutes({"/globalSearch"}));
    Navigator& navigator = window.navigator;
    // The search tab has a route and no page of its own. Choosing it must open the route above the
    // tabs, so that Escape uncovers 我的 again.
    std::vector<HomeTabModel::Tab> tabs{
        {"收藏", "favorite_border", "favorite", stubPage(navigator)},
        {"搜索", "search", "search", nullptr, "/globalSearch"},
        {"我的", "person_outline", "person", std::make_shared<MineController>(navigator)},
    };
    navigator.push(std::make_unique<HomeTabModel>(navigator, std::move(tabs)));
    window.click("我的");
    window.click("搜索");
    EXPECT_EQ(navigator.currentRoute(), "/globalSearch");
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.sees("清理缓存"));
    window.screenshots("tabs");
}

TEST(Shell, ClearsTheCachesButNotLocalBooks) {
    RunningApp app;
    QStringList files;
    // The nested folder checks that clearing also reaches files further down.
    for (const char* folder : {"audioCache/deep", "shareCache", "qoruImageCached", "pictureCache"}) {
        writeFile(files.emplace_back(temporaryDirectory() + '/' + folder + "/file"), "bytes");
    }
    // Both rows are awaited, so they are stored before the clearing starts.
    await(CacheDataItemManage::update(chapterOf("localBook")));
    await(CacheDataItemManage::update(chapterOf("site")));

    app.click("我的");
    app.click("清理缓存");
    ASSERT_TRUE(app.sees("清理完成"));
    for (const QString& file : files) EXPECT_FALSE(QFile::exists(file)) << file;
    EXPECT_TRUE(isStored("localBook"));
    EXPECT_FALSE(isStored("site"));
}

TEST(Shell, SaysWhereAnUnreadableDatabaseIsAndLeavesItAlone) {
    const QByteArray damaged(5000, 'x');
    // Written before the program starts, so that it meets this file where its database should be.
    writeFile(DataBaseUtils::path(), damaged);
    RunningApp app;
    EXPECT_TRUE(app.sees("无法打开数据库"));
    EXPECT_TRUE(app.seesPart(DataBaseUtils::path()));
    app.screenshots("failure");
    EXPECT_EQ(readFile(DataBaseUtils::path()), damaged);

    // With the damaged file gone, a retry must succeed within the same run.
    QFile::remove(DataBaseUtils::path());
    app.click("重试");
    app.click("我的");
    EXPECT_TRUE(app.sees("清理缓存"));
}

TEST(Shell, ClosingTheWindowLetsPagesSaveAndFinishesTheWrites) {
    struct Reader : PageController {
        using PageController::PageController;

        QCoro::Task<> onClose() override {
            // The pause makes the write come late, so it is lost if closing does not wait for
            // onClose(). The write is not awaited here, so closing must also finish what is still
            // queued.
            co_await Utils::sleep(50ms);
            CacheDataItemManage::update(chapterOf("progress"));
        }
    };
    {
        RunningApp app;
        app.navigator().push(std::make_unique<Reader>(app.navigator(), "Qoru.Widget/EmptyPage"));
        ASSERT_TRUE(app.sees("空"));
    }
    const RunningApp restarted;
    EXPECT_TRUE(isStored("progress"));
}

TEST(Shell, LoadsTheReadersFontUnderItsFileName) {
    const QString name = "mine.ttf";
    {
        // This run only stores the font's name in the settings; the second start below has to load
        // the file by it.
        const RunningApp app;
        AppDataUniqueMange::appDataUnique().novelFontFamily = name;
        await(AppDataUniqueMange::update());
    }
    writeFile(fontDir() + "broken.ttf", "no font");
    EXPECT_FALSE(await(loadFontFile("broken.ttf")));
    // No such file exists yet; it is written further down.
    EXPECT_FALSE(await(loadFontFile(name)));
    // Opening a pipe to read blocks until a writer comes, so the loader has to turn it down
    // without waiting on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fontDir() + "pipe.ttf").constData(), 0600), 0);
    EXPECT_FALSE(await(loadFontFile("pipe.ttf")));

    writeFile(fontDir() + name,
              readFile("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    const RunningApp restarted;
    // The font is asked for by its file name but reports the family stored inside the file, which
    // shows that the name leads to this very font.
    EXPECT_TRUE(waitUntil([&] { return QFontInfo(QFont(name)).family() == "Material Icons"; }));
}

TEST(Shell, DrawsNoFramesWhileIdle) {
    RunningApp app;
    app.click("我的");
    app.click("关于");
    app.press(Qt::Key_Escape);
    app.clickAt({5, 300});
    int frames = 0;
    // Declared after the counter and so destroyed before it, which ends the connection while the
    // counter still exists.
    const QObject context;
    QObject::connect(&app.window(), &QQuickWindow::afterAnimating, &context, [&] { ++frames; });
    EXPECT_TRUE(waitUntil([&] {
        // Each try counts afresh. Animations may still run in the first second, say for 12 frames,
        // and the next try passes once a whole second brings none.
        frames = 0;
        await(Utils::sleep(1s));
        return frames == 0;
    }));
}

}  // namespace
}  // namespace qoru

#include "shell_test.moc"
