#include "api/script/qo_js_engine.h"

#include <QCoreApplication>
#include <QThread>

#include "api/http/debug_log.h"
#include "support/low_script_limits.h"
#include "support/testing.h"
#include "utils/cancellation.h"

namespace qoru {
namespace {

using testing::HasSubstr;

QString valueOf(const QString& code) {
    QoJsEngine engine{SiteRule()};
    return jsonEncode(await(engine.evaluate(code)));
}

SiteRule ruleLoading(const QString& loadJs) {
    SiteRule rule;
    rule.loadJs = loadJs;
    return rule;
}

bool noThreadIsLeft() {
    return waitUntil([] { return QCoreApplication::instance()->findChildren<QThread*>().isEmpty(); });
}

TEST(QoJsEngine, GivesWhatAScriptReturns) {
    const struct {
        QString code, json;
    } cases[] = {
        {"1 + 1", "null"},
        {"return 1 // the end", "1"},
        {"return [1.5 * 2, 0.5, 2 ** 40, 7n, true, undefined, () => 1]", "[3,0.5,1099511627776,7,true,null,null]"},
        {"return {b: {c: '中😀'}, a: new Uint8Array([1, 255])}", R"({"b":{"c":"中😀"},"a":[1,255]})"},
        {"return '😀'[0] + '한'", "\"\uFFFD한\""},
        {"return Promise.resolve().then(() => window === globalThis)", "true"},
        {"return [typeof std, typeof os, typeof require].join()", R"("undefined,undefined,undefined")"},
        {"return import('os').catch(() => 'no modules')", R"("no modules")"},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOf(c.code), c.json) << c.code;
}

TEST(QoJsEngine, StaysUsableAfterAFailure) {
    const struct {
        QString code;
        const char* error;
    } cases[] = {
        {"return (", "SyntaxError"},
        {"function inner() { throw new Error('boom') } inner()", "Error: boom\n    at inner"},
        {"return Promise.reject('plain')", "plain"},
        {"throw {toString() { throw 1 }}", "Error"},
        {"function f() { f() } f()", "stack overflow"},
        {"async function f() { await f() } await f()", "stack overflow"},
        {"JSON.parse('['.repeat(100000))", "stack overflow"},
        {"const a = {}; a.a = a; return a", "circular"},
        {"return new Array(2 ** 32 - 1)", "too large"},
        {"return {get a() { throw new Error('getter') }}", "getter"},
        {"[1].map(x => tools.httpRequest(x))", "SyntaxError"},
    };
    QoJsEngine engine{SiteRule()};
    for (const auto& c : cases) {
        const QString error = thrownText([&] { await(engine.evaluate(c.code)); });
        EXPECT_THAT(error.toStdString(), HasSubstr(c.error)) << c.code;
        EXPECT_LT(error.size(), 1000);
        EXPECT_EQ(await(engine.evaluate("return 1")), 1);
    }
}

TEST(QoJsEngine, KeepsGlobalsUntilItIsClosed) {
    QoJsEngine engine(ruleLoading("var n = 10; const self = {}; self.self = self"));
    auto first = engine.evaluate("var local = 1; return ++n");
    auto second = engine.evaluate("var kept = ++n; kept", false);
    EXPECT_EQ(await(std::move(second)), 12);
    EXPECT_EQ(await(std::move(first)), 11);
    EXPECT_EQ(await(engine.evaluate("return typeof local + kept")), "undefined12");

    engine.close();
    engine.close();
    EXPECT_EQ(await(engine.evaluate("return typeof kept + n")), "undefined10");
}

TEST(QoJsEngine, OnlyTheFirstEvaluationFailsWithTheRulesScript) {
    QoJsEngine engine(ruleLoading("var before = 1; missing()"));
    EXPECT_THROW(await(engine.evaluate("return 1")), ScriptError);
    EXPECT_EQ(await(engine.evaluate("return before")), 1);
}

TEST(QoJsEngine, PassesBytesAsArraysOfNumbers) {
    QoJsEngine engine{SiteRule()};
    const Json variables = {{"picture", {{"bytes", QoJsEngine::bytes(QByteArray(1 << 20, '\xFE'))}}}};
    const QString code = "const b = picture.bytes; return [Array.isArray(b), b.length, b.at(-1)]";
    EXPECT_EQ(jsonEncode(await(engine.evaluateWith(code, variables))), "[true,1048576,254]");
}

TEST(QoJsEngine, OffersTheLibrariesAsOrdinaryGlobals) {
    const struct {
        QString code, json;
    } cases[] = {
        {"window = crypto = 0; const {AES, enc} = CryptoJS;"
         "return AES.decrypt(AES.encrypt('密', 'salted').toString(), 'salted').toString(enc.Utf8)",
         R"("密")"},
        {"return pako.inflate(pako.gzip('压缩'), {to: 'string'})", R"("压缩")"},
        {"return cheerio.load('<p>a<b>&amp;</b><p>c')('p:first').text()", R"("a&")"},
        {"return typeof Zlib.Unzip.prototype.decompress", R"("function")"},
        {"pako.mark = 1; return window.pako.mark", "1"},
        {"cheerio = 5; delete window.Zlib; return [cheerio, typeof Zlib]", R"([5,"undefined"])"},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOf(c.code), c.json) << c.code;

    QoJsEngine engine(ruleLoading("var CryptoJS = 1; function pako() { return 2 } const cheerio = 3; var Zlib;"));
    EXPECT_EQ(jsonEncode(await(engine.evaluate("return [CryptoJS, pako(), cheerio, typeof Zlib]"))),
              R"([1,2,3,"object"])");
}

TEST(QoJsEngine, ClosingEndsAnyScriptAndItsThread) {
    const QString endless[] = {
        "for (;;) try { for (;;); } catch {}", "for (;;) (async () => { for (;;); })()", "for (;;) await 0",
        "for (;;) console.log('flood')",       "/(a+)+$/.test('a'.repeat(64) + 'b')",    "await new Promise(() => {})",
    };
    debugLog().open = true;
    for (const QString& code : endless) {
        debugLog().clear();
        auto engine = std::make_unique<QoJsEngine>(SiteRule());
        auto running = engine->evaluate("console.warn('running');" + code);
        ASSERT_TRUE(waitUntil([] { return !debugLog().warns.isEmpty(); }));
        engine.reset();
        EXPECT_THROW(await(std::move(running)), CancelledError) << code;
        ASSERT_TRUE(noThreadIsLeft()) << code;
    }
    debugLog().open = false;
}

TEST(QoJsEngine, EndsAScriptThatMeetsItsLimitsAndNamesTheRuleAndTheStep) {
    const LowScriptLimits limits;
    const struct {
        QString code;
        const char* limit;
    } cases[] = {
        {"for (;;);", "运行超过 0.3 秒"},
        {"for (;;) try { for (;;); } catch {}", "运行超过 0.3 秒"},
        {"for (;;) await 0", "运行超过 0.3 秒"},
        {"for (;;) console.log('flood')", "运行超过 0.3 秒"},
        {"/(a+)+$/.test('a'.repeat(64) + 'b')", "运行超过 0.3 秒"},
        {"const all = []; for (;;) all.push(new Uint8Array(1 << 16))", "占用内存超过 64 MB"},
        {"let s = 'x'; for (;;) try { s = [s, s].join('') } catch {}", "占用内存超过 64 MB"},
        {"return new Array(20 << 20).fill(1.5)", "占用内存超过 64 MB"},
    };
    SiteRule rule;
    rule.siteName = u"慢站"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        QoJsEngine engine(rule);
        const QString expected = u"规则「慢站」的 searchRule.name 脚本"_s + c.limit + u"，已停止"_s;
        EXPECT_EQ(thrownText([&] { await(engine.evaluate(c.code, true, "searchRule.name")); }), expected);
        EXPECT_THROW(await(engine.evaluate("return 1")), ScriptLimitError);
        ASSERT_TRUE(noThreadIsLeft());
    }
    QoJsEngine other(rule);
    EXPECT_EQ(await(other.evaluate("let n = 0; for (let i = 0; i < 1e5; i++) n += i; return n")), 4999950000);
}

TEST(QoJsEngine, EndsAScriptThatWaitsWithoutEnd) {
    const LowScriptLimits limits({.wholeTime = std::chrono::milliseconds(500)});
    const QString cases[] = {
        "await new Promise(() => {})",
        "for (;;) await tools.cssSelector('<a>x</a>', 'a@text')",
        "for (;;) await tools.httpServer('', '')",
        "for (;;) await 0",
    };
    SiteRule rule;
    rule.siteName = u"慢站"_s;
    for (const QString& code : cases) {
        SCOPED_TRACE(code.toStdString());
        QoJsEngine engine(rule);
        EXPECT_EQ(thrownText([&] { await(engine.evaluate(code, true, "exploreUrl")); }),
                  u"规则「慢站」的 exploreUrl 脚本连同等待超过 0.5 秒仍未结束，已停止"_s);
        ASSERT_TRUE(noThreadIsLeft());
    }
}

TEST(QoJsEngine, AllEnginesTogetherKeepToOneBound) {
    const LowScriptLimits limits({.memory = 64 << 20, .allEngines = 96 << 20});
    const size_t before = QoJsEngine::memoryOfAll();
    const QString allocates = "const bytes = new Uint8Array(48 << 20); return bytes.length";
    SiteRule rule;
    rule.siteName = u"图站"_s;
    {
        QoJsEngine holder{SiteRule()};
        await(holder.evaluate("globalThis.kept = new Uint8Array(48 << 20); 1", false));
        QoJsEngine other(rule);
        EXPECT_EQ(thrownText([&] { await(other.evaluate(allocates, true, "coverDecryptJs")); }),
                  u"规则「图站」的 coverDecryptJs 脚本与其他脚本一起占用内存超过 96 MB，已停止"_s);
    }
    ASSERT_TRUE(noThreadIsLeft());
    EXPECT_EQ(QoJsEngine::memoryOfAll(), before);
    QoJsEngine alone(rule);
    EXPECT_EQ(await(alone.evaluate(allocates)), 48 << 20);
}

TEST(QoJsEngine, FailsWhatWaitsBehindAScriptThatMeetsItsLimits) {
    const LowScriptLimits limits;
    SiteRule rule;
    rule.siteId = u"id-1"_s;
    rule.loadJs = u"for (;;);"_s;
    QoJsEngine engine(rule);
    auto first = engine.evaluate("return 1", true, "searchRule.name");
    auto second = engine.evaluate("return 2");
    EXPECT_EQ(thrownText([&] { await(std::move(first)); }), u"规则「id-1」的 loadJs 脚本运行超过 0.3 秒，已停止"_s);
    EXPECT_THROW(await(std::move(second)), ScriptLimitError);
    EXPECT_TRUE(noThreadIsLeft());
}

TEST(QoJsEngine, DoesNotStartAgainOnceCancelled) {
    Canceller canceller;
    QoJsEngine engine(ruleLoading("for (;;);"), canceller.token());
    auto waiting = engine.evaluate("return 1");
    canceller.cancel();
    EXPECT_THROW(await(std::move(waiting)), CancelledError);
    EXPECT_THROW(await(engine.evaluate("return 1")), CancelledError);
    EXPECT_TRUE(noThreadIsLeft());
}

}  // namespace
}  // namespace qoru
