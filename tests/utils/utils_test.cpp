/*
 * Covers small helpers whose exact results matter elsewhere: hashes, trimming, log masking, error
 * texts, header lookup, formatting and toast times. Most tests compare one call with one expected
 * value. The log test instead swaps in a Qt message handler, reads back what was printed and then
 * restores the handler that was there.
 */
#include "utils/utils.h"

#include <QRegularExpression>

#include "support/testing.h"
#include "utils/http_error.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/toasts.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

// The results are fixed numbers, so a changed algorithm fails here. An empty text gives the 64-bit
// FNV-1a starting value read as signed. Each UTF-16 unit goes in high byte first: U+4E2D mixes in
// 0x4E, then 0x2D, with a multiplication after each.
TEST(FastHash, NeverChanges) {
    EXPECT_EQ(fastHash(u""), -3750763034362895579);
    EXPECT_EQ(fastHash(u"AppDataUnique"), -6613089705783161393);
    EXPECT_EQ(quint64(fastHash(u"中")), ((0xcbf29ce484222325 ^ 0x4E) * 0x100000001b3 ^ 0x2D) * 0x100000001b3);
}

TEST(Text, TrimsTheWhiteSpaceOfRules) {
    EXPECT_EQ(trim(u"\uFEFF\u3000\u00A0 a\u200B \u0085\n"_s), u"a\u200B"_s);
    // An int counter can pass 0xFFFF and end the loop, where a 16-bit one would wrap to 0.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar c(unit);
        ASSERT_EQ(isWhiteSpace(c), c.isSpace() || c == QChar::ByteOrderMark) << unit;
    }
}

TEST(Log, NeverShowsCookiesOrCredentials) {
    // A quoted JSON value is masked up to its closing quote, so later members stay readable. In
    // loose or escaped text the end of the value is unclear, so the rest of the line goes. A
    // cookie in a URL path is left alone.
    const struct {
        QString line, expected;
    } cases[] = {
        {R"({"COOKIE":"a=\"1\"","Referer":"r","Proxy-Authorization ":"x"})",
         R"({"COOKIE":***,"Referer":"r","Proxy-Authorization ":***})"},
        {"urlRule:{url: /s, headers: {Cookie: a=1, b=2}}", "urlRule:{url: /s, headers: {Cookie: ***"},
        {R"({"headers":"{\"authorization\":\"Bearer t\"}"})", R"({"headers":"{\"authorization\":***)"},
        {"location:https://a.test/cookie/1", "location:https://a.test/cookie/1"},
    };
    // A message handler is a plain function pointer, so the lambda cannot capture and writes to a
    // static instead.
    static QString printed;
    const auto before = qInstallMessageHandler([](QtMsgType, const auto&, const QString& text) { printed = text; });
    for (const auto& c : cases) {
        logLine(c.line);
        EXPECT_EQ(printed, c.expected);
    }
    qInstallMessageHandler(before);
}

TEST(Utils, NamesErrors) {
    using enum HttpError::Kind;
    EXPECT_EQ(Utils::getExceptionMessage(Error(u"x"_s)), "错误!x");
    EXPECT_EQ(Utils::getExceptionMessage(HttpError(connectionTimeout, std::nullopt)), "连接请求超时!null");
    EXPECT_EQ(Utils::getExceptionMessage(HttpError(handshake, u"x"_s)), "无法建立连接,建立握手阶段发生异常");
    EXPECT_EQ(Utils::getExceptionMessage(HttpError(cancel, u"x"_s)), "错误!x");
    EXPECT_EQ(Utils::getExceptionMessage(std::bad_alloc()), "错误!内存不足");
    EXPECT_EQ(Utils::getExceptionMessage(std::length_error("vector::reserve")), "错误!内容过大 (vector::reserve)");
}

TEST(Utils, FindsTheUserAgent) {
    EXPECT_EQ(Utils::getHttpHeadersValue(R"({"Accept": "*/*", " USER-agent ": "Q"})"), u"Q"_s);
    // One number among the values voids the whole object, and a JSON string that holds an object
    // is not unpacked.
    for (const char* none : {"not json", "{}", R"({"User-Agent": "Q", "n": 1})", R"("{\"User-Agent\": \"Q\"}")"}) {
        EXPECT_EQ(Utils::getHttpHeadersValue(none), std::nullopt) << none;
    }
}

TEST(Utils, FormatsTexts) {
    EXPECT_TRUE(Utils::uuid().contains(QRegularExpression(R"(^[1-9a-zA-Z_]{18}\d{6}[1-9a-zA-Z_]{8}$)")));
    // An address without a scheme takes that of the base, or http when the base has none.
    EXPECT_EQ(Utils::fixUrl("//a.test/x", "https://b.test"), "https://a.test/x");
    EXPECT_EQ(Utils::fixUrl("//a.test/x", "b.test"), "http://a.test/x");
    EXPECT_EQ(Utils::formatDuration(3723s), "1:02:03");
    EXPECT_EQ(Utils::formatDuration(123s), "02:03");
    EXPECT_EQ(Utils::link("", "B").link("").link("C").toString(), "B | C");
}

TEST(Text, WritesFileSizesInOneSystemOfUnits) {
    const struct {
        qint64 bytes;
        QString shown;
    } cases[] = {
        {0, u"0 字节"_s},      {697, u"697 字节"_s},  {1023, u"1023 字节"_s},
        {1024, "1.0 KB"},      {10'035, "9.8 KB"},    {1'048'575, "1.0 MB"},
        {5'347'737, "5.1 MB"}, {3LL << 30, "3.0 GB"}, {5LL << 50, "5120.0 TB"},
    };
    // The unit is chosen with rounding in mind: 1,048,575 bytes would round to 1024.0 KB and so
    // shows as 1.0 MB. TB is the last unit, so 5 << 50 bytes show as 5120.0 TB.
    for (const auto& c : cases) EXPECT_EQ(formatFileSize(c.bytes), c.shown) << c.bytes;
}

TEST(Toasts, StayLongerTheLongerTheyAreUpToALimit) {
    EXPECT_EQ(Toasts::showingTime(""), 2000);
    EXPECT_EQ(Toasts::showingTime("十个字的一条消息啊啊"), 2400);
    EXPECT_EQ(Toasts::showingTime(QString(500, u'字')), 6000);
}

}  // namespace
}  // namespace qoru
