/*
 * Tests how the navigator opens, stacks and closes pages, without a window. The fixture starts
 * with /home at the bottom of the stack, and the editor page finishes closing when the test
 * completes its saved future, which makes the time between leaving and being done visible. Dialogs
 * and the wait dialog go through the same stack, so its size and the current route tell what is
 * left.
 */
#include "widget/navigator.h"

#include "support/stub_routes.h"
#include "support/testing.h"
#include "utils/utils.h"
#include "widget/dialog_controllers.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class EditorController : public PageController {
public:
    EditorController(Navigator& navigator, const RouteArguments& arguments)
        : PageController(navigator, {}),
          content(arguments.required<QString>("content")),
          index(arguments.optional<int>("index")) {}

    // Closing waits for this future, which stays open until the test completes it.
    QCoro::Task<> onClose() override { return saved.future(); }

    QString content;
    std::optional<int> index;
    // Copies share one state, so a test can keep a copy and complete it after the page has left
    // the stack.
    Completer<> saved;
};

class NavigatorTest : public testing::Test {
protected:
    NavigatorTest() { navigator.open("/home"); }

    Navigator navigator{stubRoutes({"/home", "/other"}, {route<EditorController>("/edit")})};
    const RouteArguments text{"content", u"text"_s};
};

TEST_F(NavigatorTest, ChecksRoutesAndArguments) {
    const struct {
        QString route;
        RouteArguments arguments;
        const char* error;
    } cases[] = {
        {"/none", {}, "/none"},
        {"/edit", {}, "缺少页面参数 content"},
        {"/edit", {"content", 1}, "content 的类型"},
        {"/edit", RouteArguments(text).with("index", u"1"_s), "index 的类型"},
    };
    for (const auto& c : cases) {
        // Here the error reaches whoever awaits the task. With open below nobody awaits, so it
        // becomes a toast and the stack stays as it was.
        EXPECT_THAT(thrownText([&] { await(navigator.toNamed(c.route, c.arguments)); }).toStdString(),
                    HasSubstr(c.error));
    }
    const ToastSpy toasts;
    navigator.open("/edit");
    EXPECT_THAT(toasts.messages, ElementsAre("错误!缺少页面参数 content"));
    EXPECT_EQ(navigator.currentRoute(), "/home");

    // An empty optional counts as no argument, and an argument that the page does not read is no
    // error.
    navigator.open("/edit", RouteArguments(text).with("index", std::optional<int>()).with("unread", true));
    EXPECT_EQ(navigator.top<EditorController>()->content, "text");
    EXPECT_EQ(navigator.top<EditorController>()->index, std::nullopt);
}

TEST_F(NavigatorTest, GivesTheOpenerTheCloseValueOnceThePageHasSaved) {
    auto edited = navigator.toNamed<QString>("/edit", text);
    const QPointer editor(navigator.top<EditorController>());
    EXPECT_EQ(await(navigator.toNamed<QString>("/edit", text)), std::nullopt) << "it is on top already";

    // The first value wins. The page leaves the stack at once, but the opener gets the value after
    // saving.
    editor->closeWith(u"new"_s);
    editor->closeWith(u"second"_s);
    EXPECT_EQ(navigator.currentRoute(), "/home");
    // Lets the event loop run once, so that a result given too early would show up.
    await(Utils::sleep(0ms));
    EXPECT_FALSE(edited.isReady());
    editor->saved.complete();
    EXPECT_EQ(await(std::move(edited)), "new");
    EXPECT_TRUE(waitUntil([&] { return !editor; }));

    // The last page stays, so going back from it changes nothing.
    navigator.back();
    EXPECT_EQ(navigator.currentRoute(), "/home");
}

TEST_F(NavigatorTest, ClosingAPageTakesItsDialogsButNotLaterPages) {
    navigator.open("/other");
    PageController* const page = navigator.top();
    auto answer = Dialogs::confirm(navigator, "删除?");
    navigator.open("/home");
    // The stack is /home, /other, the dialog and /home. Closing /other takes the dialog too, which
    // answers false, and leaves two.
    page->close();
    EXPECT_FALSE(await(std::move(answer)));
    EXPECT_EQ(navigator.stack().size(), 2);
    EXPECT_EQ(navigator.currentRoute(), "/home");
}

TEST_F(NavigatorTest, CloseAllWaitsForPagesThatLeftEarlierToo) {
    navigator.open("/edit", text);
    const Completer<> saved = navigator.top<EditorController>()->saved;
    navigator.back();
    auto closing = navigator.closeAll();
    // Opening a page while everything closes must return without adding one, so the top stays
    // null.
    await(navigator.toNamed("/other"));
    await(Utils::sleep(0ms));
    EXPECT_EQ(navigator.top(), nullptr);
    EXPECT_FALSE(closing.isReady());
    saved.complete();
    await(std::move(closing));
}

TEST_F(NavigatorTest, TheWaitDialogComesLateOnceAndClosesOnlyItself) {
    QStringList opened;
    QObject::connect(&navigator, &Navigator::pushed, [&](const auto& page) { opened.append(page->view()); });
    WaitDialog quick(navigator);
    // Dismissed before its delay is over, so it must not add a view to the list.
    quick.dismiss();
    {
        const WaitDialog slow(navigator);
        const WaitDialog second(navigator);
        EXPECT_TRUE(opened.isEmpty());
        await(Utils::sleep(300ms));
        ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
        EXPECT_THAT(opened, ElementsAre("Qoru.Widget/WaitView"));
        // Lies above the wait dialog, which closes at the end of the scope and must not take this
        // page along.
        navigator.open("/other");
    }
    EXPECT_EQ(navigator.currentRoute(), "/other");
    EXPECT_EQ(navigator.stack().size(), 2);
}

}  // namespace
}  // namespace qoru
