/*
 * Checks the hook that passes picture bytes through a rule's script, and what happens when the
 * script returns nothing usable, throws, runs too long or lacks memory. Failures in the list end
 * in a toast and the untouched picture, whereas those of the detail page are thrown to the caller.
 * The hook takes either a rule or the id of a stored one. Later cases cover the user agent taken
 * from the rule's headers and the limit on scripts running at once.
 */
#include "page/common/script_decryptor.h"

#include "api/http/debug_log.h"
#include "api/script/qo_js_engine.h"
#include "api/script/script_error.h"
#include "database/site_rule_manage.h"
#include "support/library_fixture.h"
#include "support/low_script_limits.h"
#include "support/test_site.h"

namespace qoru {
namespace {

using Place = ScriptDecryptor::Place;
using ScriptDecryptorTest = LibraryTest;

SiteRule ruleWith(const QString& script) {
    SiteRule rule;
    rule.coverDecryptJs = script;
    return rule;
}

TEST_F(ScriptDecryptorTest, TakesTheBytesOfTheScriptOrLeavesThePicture) {
    // Adding 256 changes nothing, as only the low byte counts: 97 + 256 still gives a. A result
    // that is no object, like 5 or [1], leaves the picture silently. An object without proper
    // bytes, text that is no JSON, and a thrown error leave it too, but with a toast.
    const struct {
        QString script;
        QByteArray expected;
        bool fails = false;
    } cases[] = {
        {"", "abc"},
        {"return JSON.stringify({bytes: coverParam.bytes.reverse().map(b => b + 256)})", "cba"},
        {"return JSON.stringify({bytes: [...coverParam.type + coverParam.url].map(c => c.charCodeAt(0))})", "list/1"},
        {"return 5", "abc"},
        {"return '[1]'", "abc"},
        {"return '{}'", "abc", true},
        {"return '{\"bytes\": [1.5]}'", "abc", true},
        {"return 'no JSON'", "abc", true},
        {"throw new Error('broken')", "abc", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ToastSpy toasts;
        ScriptDecryptor hook(Place::list, ruleWith(c.script));
        EXPECT_EQ(await(hook.decrypt("/1", "abc")), c.expected);
        // The flag doubles as the expected number of toasts, 0 or 1.
        EXPECT_EQ(toasts.messages.filter("[list]图片解密失败!").size(), int(c.fails));
    }
}

TEST_F(ScriptDecryptorTest, FailsThePictureOfTheDetailPageWithoutAToast) {
    const ToastSpy toasts;
    ScriptDecryptor hook(Place::detail, ruleWith("throw new Error('at ' + coverParam.type)"));
    EXPECT_TRUE(thrownText([&] { await(hook.decrypt("/1", "abc")); }).contains("at detail"));
    EXPECT_EQ(toasts.messages, QStringList());
}

TEST_F(ScriptDecryptorTest, RunsAScriptThatMetItsLimitsNoMore) {
    const LowScriptLimits limits;
    const ToastSpy toasts;
    // The warning precedes the endless loop, so the log counts how often the script really
    // started.
    SiteRule rule = ruleWith("console.warn('ran'); for (;;);");
    rule.siteName = "慢站";
    debugLog().clear();
    debugLog().open = true;
    ScriptDecryptor hook(Place::list, rule);
    EXPECT_EQ(await(hook.decrypt("/1", "abc")), "abc");
    const QString message = "[list]图片解密失败!规则「慢站」的 coverDecryptJs 脚本运行超过 0.3 秒，已停止";
    EXPECT_EQ(toasts.messages, QStringList{message});

    // A second hook with the same script fails at once with the limit error. The log still has one
    // warning, so the block is shared between hooks and the script did not run again.
    ScriptDecryptor detail(Place::detail, rule);
    EXPECT_THROW(await(detail.decrypt("/2", "abc")), ScriptLimitError);
    debugLog().open = false;
    EXPECT_EQ(debugLog().warns.size(), 1);

    // A changed script is not held back by the limit its predecessor met.
    rule.coverDecryptJs = "return '{\"bytes\": [65]}'";
    EXPECT_EQ(await(ScriptDecryptor(Place::list, rule).decrypt("/1", "abc")), "A");
}

TEST_F(ScriptDecryptorTest, TriesAgainAScriptForWhichOthersLeftNoMemory) {
    // One engine may use 64 MB and all together 96 MB. The script's 40 MB fits alone, but with the
    // 60 MB held below it makes 100 MB.
    const LowScriptLimits limits({.memory = 64 << 20, .allEngines = 96 << 20});
    const size_t before = QoJsEngine::memoryOfAll();
    SiteRule rule = ruleWith("const room = new Uint8Array(40 << 20); return JSON.stringify({bytes: [65]})");
    rule.siteName = "图站";
    ScriptDecryptor hook(Place::detail, rule);
    {
        QoJsEngine holder{SiteRule()};
        await(holder.evaluate("globalThis.kept = new Uint8Array(60 << 20); 1", false));
        EXPECT_EQ(thrownText([&] { await(hook.decrypt("/1", "abc")); }),
                  "规则「图站」的 coverDecryptJs 脚本与其他脚本一起占用内存超过 96 MB，已停止");
    }
    // The holder's memory may be given back only after its scope ends, so the test waits for the
    // earlier total. The same hook then succeeds, since a shortage caused by others does not block
    // a script.
    ASSERT_TRUE(waitUntil([&] { return QoJsEngine::memoryOfAll() == before; }));
    EXPECT_EQ(await(hook.decrypt("/2", "abc")), "A");
}

TEST_F(ScriptDecryptorTest, FollowsTheStoredRuleOfASite) {
    const SiteRule rule = ruleWith("return JSON.stringify({bytes: [coverParam.type.charCodeAt(0)]})");
    // Given only a site id, the hook looks the rule up when it decrypts. Before the rule is stored
    // the picture passes unchanged; afterwards the same hook returns f, the first letter of
    // favorite.
    ScriptDecryptor hook(Place::favorite, rule.siteId);
    EXPECT_EQ(await(hook.decrypt("/1", "abc")), "abc");
    await(SiteRuleManage::update(rule));
    EXPECT_EQ(await(hook.decrypt("/1", "abc")), "f");
}

TEST_F(ScriptDecryptorTest, NamesTheUserAgentOfTheRulesRequests) {
    SiteRule rule;
    EXPECT_EQ(await(ScriptDecryptor(Place::list, rule).userAgent()), std::nullopt);
    // The header name matches despite its spaces and capitals, and the numeric value beside it
    // does no harm.
    rule.httpHeaders = R"({"Referer": "r", " user-AGENT ": "Rule/1", "n": 1})";
    EXPECT_EQ(await(ScriptDecryptor(Place::content, rule).userAgent()), "Rule/1");
    await(SiteRuleManage::update(rule));
    EXPECT_EQ(await(ScriptDecryptor(Place::favorite, rule.siteId).userAgent()), "Rule/1");
    // Headers that cannot be parsed count as no user agent instead of raising an error.
    rule.httpHeaders = "{";
    EXPECT_EQ(await(ScriptDecryptor(Place::detail, rule).userAgent()), std::nullopt);
}

TEST_F(ScriptDecryptorTest, RunsSixCoversAtOnceAndFreesTheirLanesWhenItGoes) {
    const ToastSpy toasts;
    TestSite site;
    site.route("/*", SiteReply::html(""));
    const QString announce = "await tools.http.get('" + site.url() + "' + coverParam.url);";
    // Each script first sends a request, which shows that it started, and then waits on a promise
    // that never settles, so it keeps its lane.
    std::optional<ScriptDecryptor> stuck(std::in_place, Place::list,
                                         ruleWith(announce + "await new Promise(() => {})"));
    std::vector<QCoro::Task<QByteArray>> covers;
    covers.reserve(8);
    for (int cover = 0; cover < 8; ++cover) covers.push_back(stuck->decrypt(u"/%1"_s.arg(cover), "abc"));
    ASSERT_TRUE(waitUntil([&] { return site.requests().size() >= 6; }));

    // The content hook finishes although the list's lanes are full, so it does not wait for them.
    // Seven requests are six covers plus this page, which also shows that the last two covers are
    // still queued.
    ScriptDecryptor reader(Place::content, ruleWith(announce));
    await(reader.decrypt("/page", "abc"));
    EXPECT_EQ(site.requests().size(), 7);

    // Destroying the hook cancels all eight covers, running or queued. If their lanes stayed
    // taken, the next list hook could not run, and cancelling must not show a toast.
    stuck.reset();
    for (auto& cover : covers) EXPECT_THROW(await(std::move(cover)), CancelledError);
    ScriptDecryptor next(Place::list, ruleWith("return '{\"bytes\": [65]}'"));
    EXPECT_EQ(await(next.decrypt("/1", "abc")), "A");
    EXPECT_EQ(toasts.messages, QStringList());
}

}  // namespace
}  // namespace qoru
