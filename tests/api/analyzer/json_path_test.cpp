/*
 * Runs JsonPath queries over small documents and compares the selected values as encoded JSON
 * text. One test covers what selectors, slices and filters pick, one holds queries that the
 * constructor must refuse, and one checks that select stops with an error once matches multiply.
 */
#include "api/analyzer/json_path/json_path.h"

#include "support/testing.h"

namespace qoru {
namespace {

TEST(JsonPath, SelectsValues) {
    const Json document = jsonDecode(
        uR"({
        "n": [0, 1, 2, 3, 4], "book-list": [
            {"id": 1, "name": "甲😀", "tags": ["a", "b"], "size": {"w": 1, "h": 2}},
            {"id": 2.0, "name": "b-\nc", "vip": null},
            {"id": "3", "name": "丙"}],
        "it's": {"h": 2, "w": 1.0}})"_s);
    // Slice bounds are clamped to the array: in [3:-9:-1] the end is -9 + 5 = -4, before the
    // start, so index 0 is still taken. A bare path in a filter asks for existence, so a null vip
    // passes, while two absent values equal each other.
    const struct {
        QString path, values;
    } cases[] = {
        {"$.book-list[*].id", R"([1,2.0,"3"])"},
        {R"($['it\'s'] ["\u0077", 'h', 'x'])", "[1.0,2]"},
        {"$..w", "[1,1.0]"},
        {"$.n[-1, 0, 5, -6]", "[4,0]"},
        {"$.n[1:-1]", "[1,2,3]"},
        {"$.n[::-2]", "[4,2,0]"},
        {"$.n[3:-9:-1]", "[3,2,1,0]"},
        {"$.n[::0]", "[]"},
        {"$.n.length", "[]"},
        {"$.n[?@ > 0 && @ <= 2 || !(@ != 4)]", "[1,2,4]"},
        {"$.book-list[?(@.id >= 2)].id", "[2.0]"},
        {"$.book-list[?@.vip].id", "[2.0]"},
        {"$.book-list[?@.vip == $.absent].id", R"([1,"3"])"},
        {R"($.book-list[?@.size == $["it's"]].id)", "[1]"},
        {"$.book-list[?length(@.name) == 2 && count(@.tags.*) == value(@..h)].id", "[1]"},
        {R"($.book-list[?match(@.name, '\\p{Lo}.')].id)", "[1]"},
        {R"($.book-list[?search(@.name, 'b\\-') && !search(@.name, '-.') && !search(@.name, '(')].id)", "[2.0]"},
    };
    for (const auto& c : cases) {
        // The text comparison also checks order and number form, so 2 would not pass for 2.0.
        Json values = Json::array();
        for (const Json* value : JsonPath(c.path).select(document)) values.push_back(*value);
        EXPECT_EQ(jsonEncode(values), c.values) << c.path;
    }
}

TEST(JsonPath, RefusesMalformedAndIllTypedQueries) {
    // The last two nest 100,000 levels deep and must end in FormatError, not in an exhausted
    // stack.
    const QString malformed[] = {
        "",
        "a",
        "$.",
        "$.a ",
        "$.1",
        "$[]",
        "$[01]",
        "$[-0]",
        "$[-]",
        "$[9007199254740992]",
        "$['a]",
        R"($['\ud800'])",
        "$[?1]",
        "$[?@.* == 1]",
        "$[?length(@)]",
        "$[?count(1) == 1]",
        "$[?size(@) == 1]",
        "$[?(@.a) == 1]",
        u"$[?"_s + u"("_s.repeated(100'000),
        u"$"_s + u"[?@"_s.repeated(100'000),
    };
    for (const QString& path : malformed) EXPECT_THROW(JsonPath{path}, FormatError) << path.left(20);
}

TEST(JsonPath, GivesUpOnMatchesThatMultiply) {
    // Ten descendant steps through 199 nested arrays can be taken in C(199,10) ways, more than
    // 10^16, so select has to give up early.
    const Json nested = jsonDecode(u"["_s.repeated(200) + u"]"_s.repeated(200));
    EXPECT_THROW(JsonPath(u"$"_s + u"..*"_s.repeated(10)).select(nested), Error);
}

}  // namespace
}  // namespace qoru
