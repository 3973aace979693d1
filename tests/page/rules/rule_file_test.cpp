#include "page/manage_site/rule_file.h"

#include "support/testing.h"

namespace qoru {
namespace {

using testing::ElementsAre;

QStringList namesIn(const RuleFile& file) {
    QStringList names;
    for (const SiteRule& rule : file.rules) names.append(rule.siteName.value_or(QString()));
    return names;
}

TEST(RuleFile, TellsOneRuleFromSeveral) {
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
    EXPECT_THAT(namesIn(file), ElementsAre("new", "good"));
    QStringList failed;
    for (const QString& line : file.failures) failed.append(line.section(u':', 0, 0));
    EXPECT_THAT(failed, ElementsAre("note", "bad", "old"));
}

TEST(RuleFile, SaysWhyItHoldsNoRules) {
    const struct {
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {" \n", "内容为空"},
        {"<html>404</html>", "不是 JSON"},
        {QByteArray("\x93\xFE\x00\x17\xC0\x80", 6), "加密"},
        {R"({"a": {"siteName": "cut)", "不完整"},
        {"42", "内容应是"},
        {"{}", "没有可导入的规则"},
        {R"({"error": {"code": 403}})", "error: 不是站点规则"},
    };
    for (const auto& c : cases) {
        const QString text = thrownText([&] { RuleFile::read(c.bytes); });
        EXPECT_TRUE(text.contains(c.reason)) << text;
    }
}

}  // namespace
}  // namespace qoru
