#include "utils/json.h"

#include "support/testing.h"

namespace qoru {
namespace {

TEST(Json, ReadsAndWritesFaithfully) {
    const struct {
        QString text, expected;
    } cases[] = {
        {R"({"b": 1, "a": 1.0, "c": [null, "书"]})", R"({"b":1,"a":1.0,"c":[null,"书"]})"},
        {R"({"a": 1, "b": 2, "a": 3})", R"({"a":3,"b":2})"},
        {"[-9223372036854775808, 9223372036854775807]", "[-9223372036854775808,9223372036854775807]"},
        {R"(["\ud83d\ude00", "cut \ud83d", "\\ud83d"])", "[\"😀\",\"cut \uFFFD\",\"\\\\ud83d\"]"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonEncode(jsonDecode(c.text)), c.expected);
    EXPECT_EQ(jsonDecode(R"("\ufeffa")").get<QString>(), u"\uFEFFa"_s);
}

TEST(Json, KeepsOrderAndLastValueInLargeObjects) {
    QStringList members;
    for (int i = 0; i < 100; ++i) members.append(u"\"k%1\":%2"_s.arg(i % 60).arg(i));
    const Json object = jsonDecode(u'{' + members.join(u',') + u'}');
    EXPECT_EQ(object.size(), 60);
    EXPECT_EQ(object.begin().key(), "k0");
    EXPECT_EQ(object["k0"], 60);
    EXPECT_EQ(object["k59"], 59);
}

TEST(Json, RefusesMalformedAndBottomlessInput) {
    const QByteArray cases[] = {
        "", "{", "[1,]", "1 2", "\"\xFF\"", "\"\\", QByteArray(100'000, '[') + QByteArray(100'000, ']'),
    };
    for (const auto& text : cases) EXPECT_THROW(jsonDecodeUtf8(text), FormatError) << text.left(20).toStdString();
}

TEST(Json, TextForm) {
    EXPECT_EQ(textForm(jsonDecode(R"({"a": [1, 2.0, 0.25, "x", null], "b": {"c": true}, "d": [1e21, 1e-7, 1e15]})")),
              "{a: [1, 2.0, 0.25, x, null], b: {c: true}, d: [1e+21, 1e-7, 1000000000000000.0]}");
}

}  // namespace
}  // namespace qoru
