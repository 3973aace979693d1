/*
 * Feeds RuleFile::read with raw bytes and checks what comes out: the rules, the failures for
 * entries left out, and the members skipped because their type does not fit, kept by the rule's
 * siteId. A damaged entry costs only itself, and reading throws only where no rule can be had from
 * the file at all. Charset, nesting depth and field lengths are covered too.
 */
#include "page/manage_site/rule_file.h"

#include <QStringEncoder>

#include "model/field_bounds.h"
#include "support/testing.h"
#include "utils/gbk.h"
#include "utils/json.h"

namespace qoru {
namespace {

using testing::ElementsAre;

/// As editors save "Unicode": with the byte-order mark.
QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding = QStringEncoder::Utf16LE) {
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QStringList namesIn(const RuleFile& file) {
    QStringList names;
    // A rule without a name adds an empty string, so positions still match those of the rules.
    for (const SiteRule& rule : file.rules) names.append(rule.siteName.value_or(QString()));
    return names;
}

TEST(RuleFile, TellsOneRuleFromSeveral) {
    // An object with plain fields is one rule; an object whose members are objects holds several.
    // In the second row even "host" is just a key, as its value is an object, and the rules keep
    // the order of the file, "b" before "a". The last row has a byte-order mark and a line end
    // around the rule.
    const struct {
        QByteArray text;
        QStringList names;
    } cases[] = {
        {R"({"siteName": "a", "searchRule": {"list": "li"}})", {"a"}},
        {R"({"x": {"siteName": "b"}, "host": {"siteName": "a"}})", {"b", "a"}},
        {R"([{"siteName": "a"}, {"host": "https://b.test"}])", {"a", ""}},
        {"\xEF\xBB\xBF {\"siteName\": \"a\"}\r\n", {"a"}},
    };
    for (const auto& c : cases) {
        const RuleFile file = RuleFile::read(c.text);
        EXPECT_EQ(namesIn(file), c.names);
        EXPECT_TRUE(file.failures.isEmpty());
    }
}

TEST(RuleFile, NamesWhatItLeavesOut) {
    const RuleFile file = RuleFile::read(R"({
        "1": {"siteName": "old", "siteId": "same"}, "note": "text", "3": {"siteName": "bad", "discoverRules": [1]},
        "4": {"siteName": "good"}, "5": {"siteName": "new", "siteId": "same"}})");
    // "old" and "new" share an id. The later one wins but takes the earlier one's place, ahead of
    // "good", and the one replaced is listed as a failure.
    EXPECT_THAT(namesIn(file), ElementsAre("new", "good"));
    QStringList failed;
    // A line names its entry before the first colon: by the rule's name, or by its key where it
    // has none.
    for (const QString& line : file.failures) failed.append(line.section(u':', 0, 0));
    EXPECT_THAT(failed, ElementsAre("note", "bad", "old"));

    // One character over the limit, 4,096 + 1. The message shortens the name, and the rule beside
    // it still gets in.
    const Json endless = {{"siteName", std::string(kMaxLineFieldLength + 1, 'n')}, {"siteId", "endless"}};
    const RuleFile bounded = RuleFile::read(jsonEncodeUtf8(Json::array({endless, {{"siteName", "fine"}}})));
    EXPECT_THAT(namesIn(bounded), ElementsAre("fine"));
    EXPECT_THAT(bounded.failures, ElementsAre(u"nnnnnnnnnnnnnnnnnnnn…: siteName 过长(4097 个字符，最多 4096 个)"_s));
}

TEST(RuleFile, ReadsTheCharsetsThatEditorsSave) {
    const QString text = u"{\"siteName\": \"书源\", \"searchRule\": {\"list\": \"li\"}}"_s;
    // UTF-16 shows itself by its mark. The GBK bytes carry none and must be recognised by their
    // content.
    const QByteArray cases[] = {utf16(text), utf16(text, QStringEncoder::Utf16BE), encodeGBK(text)};
    for (const QByteArray& bytes : cases) {
        const RuleFile file = RuleFile::read(bytes);
        EXPECT_EQ(namesIn(file), QStringList{u"书源"_s}) << bytes.toHex().toStdString();
        EXPECT_EQ(file.rules.value(0).searchRule->list, u"li"_s);
    }
}

TEST(RuleFile, NamesTheMembersItCannotRead) {
    // Numbers pass as text for siteName and siteId. 2.0 does not pass as a level, nor "false" as a
    // switch.
    const QByteArray bytes = R"({"siteName": 12345, "siteId": 6, "siteType": "abc", "level": 2.0, "searchRule": "x",
        "enable": "false", "chapterRule": {"title": ["h2"], "url": "a@href"},
        "discoverRules": [{"name": "新书", "searchRule": {"list": "li"}}, {"name": 2, "searchRule": {"list": 5}}]})";
    const RuleFile file = RuleFile::read(bytes);
    ASSERT_EQ(file.rules.size(), 1);
    const SiteRule& rule = file.rules.first();
    EXPECT_EQ(rule.siteName, u"12345"_s);
    EXPECT_EQ(rule.siteId, u"6"_s);
    EXPECT_EQ(RuleFile::read(bytes).rules.first().siteId, rule.siteId);  // the same rule at every reading
    EXPECT_EQ(rule.chapterRule->url, u"a@href"_s);
    // The second tab stays, though its name and its list could not be read.
    EXPECT_EQ(rule.discoverRules->size(), 2);

    // Paths lead to the innermost member that failed, so "chapterRule.title" is listed while its
    // neighbour url is read.
    EXPECT_THAT(file.unread.value(u"6"_s),
                testing::UnorderedElementsAre("siteType", "level", "enable", "searchRule", "chapterRule.title",
                                              "discoverRules[1].name", "discoverRules[1].searchRule.list"));
    const QString text = file.unreadText(file.rules);
    EXPECT_TRUE(text.startsWith(u"12345: 类型不符，未导入 "_s)) << text;
    EXPECT_TRUE(text.contains(u"chapterRule.title"_s)) << text;
    // Only the rules passed in are reported, so none gives no text.
    EXPECT_TRUE(file.unreadText({}).isEmpty());

    // What rules in circulation hold reads whole, as before.
    const RuleFile whole = RuleFile::read(R"({"siteName": "a", "siteId": "x", "siteType": 7, "level": 3,
        "discoverRule": {"requestUrl": "/list", "moreKeys": "not json"}, "contentRule": {"preLoad": false}})");
    EXPECT_THAT(whole.unread.value(u"x"_s), ElementsAre("discoverRule.moreKeys"));
    EXPECT_TRUE(RuleFile::read(R"({"siteName": "a", "contentRule": {"preLoad": false}})").unread.isEmpty());
}

TEST(RuleFile, SaysWhyItHoldsNoRules) {
    // 600 levels, beyond the 512 that are allowed.
    const QByteArray deep = QByteArray(600, '[') + QByteArray(600, ']');
    // A reason is only part of the message. Positions count characters from 1: in the UTF-16 row
    // the brace after the stray comma is the 18th character, with 书 counted as one.
    const struct {
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {" \n", "内容为空"},
        {"<html>404</html>", "不是 JSON"},
        {QByteArray("\x93\xFE\x00\x17\xC0\x80", 6), "加密"},
        {R"({"a": {"siteName": "cut)", "不完整"},
        {"[{\"siteName\": \"a\"},\n {\"siteName\": \"b\"},\n]", "JSON 有误或不完整:\nJSON格式错误(第3行第1列)"},
        {utf16(u"{\"siteName\": \"书\",}"_s), "JSON 有误或不完整（按 UTF-16 读取）:\nJSON格式错误(第1行第18列)"},
        {encodeGBK(u"[{\"siteName\": \"书\"}"_s), "JSON 有误或不完整（按 GBK 读取）"},
        {deep, "JSON嵌套过深(超过 512 层)"},
        {"42", "内容应是"},
        {"{}", "没有可导入的规则"},
        {R"({"error": {"code": 403}})", "error: 不是站点规则"},
    };
    for (const auto& c : cases) {
        const QString text = thrownText([&] { RuleFile::read(c.bytes); });
        EXPECT_TRUE(text.contains(c.reason)) << text;
        // Encryption may be mentioned in two cases only: for unreadable bytes and for text that is
        // not JSON.
        EXPECT_EQ(text.contains(u"加密"_s), c.reason == u"加密" || c.reason == u"不是 JSON") << text;
    }
}

}  // namespace
}  // namespace qoru
