/*
 * Checks how ListFilters reads filters from plain text or from a JSON list, flattening each result
 * with summary() into one line to compare.
 */
#include "model/more_keys.h"

#include "support/testing.h"
#include "utils/json.h"

namespace qoru {
namespace {

/// Each filter as "key=value(title:value,...)".
QString summary(const Json& requestFilters) {
    QString text;
    for (const RequestFilters& filter : ListFilters::fromJson({{"requestFilters", requestFilters}}).requestFilters) {
        QStringList choices;
        for (const Items& item : filter.items) choices.append(textOrNull(item.title) + ':' + item.value);
        text += u"%1=%2(%3)"_s.arg(textOrNull(filter.key), filter.value, choices.join(','));
    }
    return text;
}

TEST(ListFilters, ReadsBothForms) {
    // The first choice sets the filter's value, so the "x" in the JSON case gives way to 5. In
    // text, a blank line starts the next filter, a missing key becomes "filter", and of two keys
    // in a row the later one counts.
    const struct {
        Json filters;
        QString expected;
    } cases[] = {
        {"sort\n新::1\n热::2", "sort=1(新:1,热:2)"},
        {"新::1::x", "filter=1(新:1)"},
        {"a\nb\n新:: 1", "b= 1(新: 1)"},
        {"sort\n新::1\nsort\n\nkind\n全::", "sort=1(新:1)kind=(全:)"},
        {jsonDecode(
             R"([null, {"key": "k", "value": "x", "items": [null, {"title": "t", "value": 5}, {"value": 5.0}]}])"),
         "k=5(t:5,null:null)"},
        {7, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(summary(c.filters), c.expected);
}

TEST(ListFilters, RefusesFiltersWithoutChoices) {
    // A line break at the very end is enough to be refused. So is a 1 in the list, although a null
    // there is skipped.
    const Json cases[] = {
        "", "新::1\nsort", "sort\n新::1\n", "a\n新::1\n\n", jsonDecode("[1]"), jsonDecode(R"([{"items": []}])"),
    };
    for (const Json& filters : cases) EXPECT_THROW(summary(filters), Error) << filters;
}

}  // namespace
}  // namespace qoru
