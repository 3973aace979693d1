/*
 * Checks how a rule's text is cut into steps by splitRule, each with its kind, text and optional
 * replacement, and how RuleExpression separates literal text from the parts embedded in double
 * braces.
 */
#include "api/analyzer/rule_expression.h"

#include "support/testing.h"

namespace qoru {
namespace {

TEST(RuleExpression, CutsAtPrefixesAndReplacementParts) {
    using enum AnalyzerKind;
    const struct {
        QString rule;
        std::vector<SingleRule> steps;
    } cases[] = {
        {" \n\u3000", {}},
        {"  @css:ul a@href ", {{html, "ul a@href "}}},
        {"@href", {{html, "href"}}},
        {"a##b##c", {{html, "a", "b##c"}}},
        {"$.a||$.b", {{jsonPath, "$.a||$.b"}}},
        {"//a/@href@JSON:{$.a}", {{xpath, "//a/@href"}, {jsonPath, "{$.a}"}}},
        {":x@regex:y@regexp:z##q", {{regExp, "x"}, {regExp, "y"}, {regExp, "z", "q"}}},
        {"@XPath:a@REPLACE:a@@@match:b@@1@server:", {{xpath, "a"}, {replace, "a@@"}, {match, "b@@1"}, {server, ""}}},
        {"@css:@js:a && b ## c", {{html, ""}, {script, "a && b ## c"}}},
        {"@js:f('@css:')", {{script, "f('"}, {html, "')"}}},
    };
    for (const auto& c : cases) EXPECT_TRUE(splitRule(c.rule) == c.steps) << c.rule;
}

TEST(RuleExpression, IsATemplateWhenItsLastOpeningIsClosed) {
    // An opening ends at the first closing pair, so the third brace after x starts the next
    // literal. Of three opening braces the first two open and the last belongs to the embedded
    // text, giving {y. The leading space is dropped.
    const RuleExpression filled(u" a{{x\n}}}{{{y}}b}}"_s);
    EXPECT_EQ(filled.literals, (QStringList{"a", "}", "b}}"}));
    EXPECT_EQ(filled.embedded, (QStringList{"x\n", "{y"}));
    EXPECT_FALSE(RuleExpression(u"{{a}}{{b"_s).isTemplate());
    EXPECT_FALSE(RuleExpression(u"@js:f({a:{b:1}})"_s).isTemplate());
}

}  // namespace
}  // namespace qoru
