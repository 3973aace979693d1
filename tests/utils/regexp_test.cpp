/*
 * Holds the regular expression wrapper to ECMAScript behaviour, then to its own results for
 * groups, pieces and replacements. The dialect table puts brackets around each match, so one
 * expected string shows where matches begin and end, empty ones included. Bad or runaway patterns
 * must end in an error with a readable message.
 */
#include "utils/regexp.h"

#include "support/testing.h"

namespace qoru {
namespace {

TEST(RegExp, MatchesInTheEcmaScriptDialect) {
    const struct {
        QString pattern, text, marked;
        RegExpOptions options;
    } cases[] = {
        {R"(第\d+章)", "第1章 第22章 第٣章", "[第1章] [第22章] 第٣章"},
        {R"(\s+)", "a\u3000\uFEFFb", "a[\u3000\uFEFF]b"},
        {"a$", "a\na\n", "a\na\n"},
        {"a$", "a\na", "[a]\n[a]", {.multiLine = true}},
        {"a.b", "a\nb", "[a\nb]", {.dotAll = true}},
        {"(?<=a)[^]", "A\n", "A[\n]", {.ignoreCase = true}},
        {"x*", "axb", "[]a[x][]b[]"},
        {"^", QString(), "[]"},
        {"😀", "a😀", "a[😀]"},
        {"", "😀", "[]😀[]", {.unicode = true}},
    };
    for (const auto& c : cases) {
        const auto mark = [](const RegExpMatch& match) { return u'[' + match.text() + u']'; };
        EXPECT_EQ(RegExp(c.pattern, c.options).replaceAll(c.text, mark), c.marked) << c.pattern;
    }
}

TEST(RegExp, GivesGroupsPiecesAndSingleReplacements) {
    const auto matches = RegExp(uR"(x(\d)?y)"_s).allMatches(u"x1y xy"_s);
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(matches[0].group(1), "1");
    // A group that took no part in the match gives no value, whereas a group the pattern lacks
    // throws.
    EXPECT_EQ(matches[1].group(1), std::nullopt);
    EXPECT_THROW(matches[0].group(2), Error);

    // The captured commas do not appear among the pieces.
    EXPECT_EQ(RegExp(u"(,)+"_s).split(u",a,,b,"_s), (QStringList{"", "a", "b", ""}));
    EXPECT_EQ(RegExp(u""_s).split(u"ab"_s), (QStringList{"a", "b"}));
    // The callback's text goes in literally, so "$0" is not expanded.
    EXPECT_EQ(RegExp(uR"(\d+)"_s).replaceFirst(u"3-12"_s, [](const auto&) { return u"$0"_s; }), "$0-12");
}

TEST(RegExp, SurvivesBadPatternsAndSaysWhyInChinese) {
    EXPECT_EQ(thrownText([] { RegExp(u"(a"_s); }), u"正则表达式 /(a/ 写法有误 (expecting ')')"_s);
    EXPECT_THROW(RegExp(u"(?:"_s.repeated(100'000)), FormatError);
    // Nested repeats split 64 letters in exponentially many ways before the final b rules out a
    // match.
    EXPECT_EQ(thrownText([] { RegExp(u"(a+)+$"_s).hasMatch(QString(64, u'a') + u'b'); }),
              u"正则表达式 /(a+)+$/ 回溯过多，已停止匹配"_s);
    EXPECT_TRUE(RegExp(u"(a+)+$"_s).hasMatch(u"aa"_s));
}

}  // namespace
}  // namespace qoru
