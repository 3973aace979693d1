/*
 * Runs JSON through the reader and back through the writer and compares texts, so a loss in either
 * half shows up. The list writer is held to the general writer's output, first on chosen texts and
 * then on random ones. Other tests feed malformed, deeply nested or memory-hungry input and expect
 * an error with a fixed message, or an empty optional from the variant that does not throw.
 */
#include "utils/json.h"

#include <QRandomGenerator>

#include "support/low_parse_ceiling.h"
#include "support/testing.h"

namespace qoru {
namespace {

// Members keep their written order, 1.0 stays apart from 1, and a repeated key keeps its first
// place but takes its last value. A lone surrogate becomes U+FFFD, while an escaped backslash
// before "ud83d" stays plain text.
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

TEST(Json, WritesListsOfTextsAsTheGeneralWriterDoes) {
    const QStringList cases[] = {
        {},
        {u""_s, u""_s},
        {u"a\"b\\c/d"_s, u"\b\f\n\r\t"_s, u"\x01\x1f\x7f"_s},
        {u"书😀\u2028\u3000"_s, u"\uFEFF起"_s},
        {QString(QChar(0xD83D)) + u"a"_s, u"a"_s + QChar(0xDE00), QString(2, QChar(0xD83D)) + QChar(0xDE00)},
    };
    for (const QStringList& texts : cases) EXPECT_EQ(jsonEncodeTexts(texts), jsonEncode(texts)) << texts.join('|');

    // The units mix plain, escaped and control characters with both surrogate halves, so random
    // texts hold whole pairs as well as lone halves. The fixed seed repeats the same 2,000 lists
    // on each run.
    const char16_t units[] = {u'a', u'"', u'\\', u'\n', 0x01, 0x7F, u'书', 0xD83D, 0xDE00, 0xFEFF};
    QRandomGenerator random(1);
    for (int run = 0; run < 2'000; ++run) {
        QStringList texts(random.bounded(4));
        for (QString& text : texts) {
            for (int count = random.bounded(8); count > 0; --count) text += QChar(units[random.bounded(10)]);
        }
        ASSERT_EQ(jsonEncodeTexts(texts), jsonEncode(texts)) << texts.join('|');
    }
}

TEST(Json, KeepsOrderAndLastValueInLargeObjects) {
    QStringList members;
    // Numbers 60 to 99 repeat the keys k0 to k39, so k0 ends as 60 while k59 keeps 59.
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

TEST(Json, RefusesWhatWouldTakeFarMoreMemoryThanItsText) {
    // Empty lists take some 27 bytes a byte, beyond the budget of 16 a byte and 16 MB.
    const QByteArray emptyLists = "[" + QByteArray("[],").repeated(700'000) + "[]]";
    EXPECT_EQ(thrownText([&] { jsonDecodeUtf8(emptyLists); }), u"JSON内容过大，解析需要超过 48 MB 内存"_s);
    // The cut falls after the 100,000th "[]" and before its comma, so one bracket completes the
    // list.
    EXPECT_EQ(jsonDecodeUtf8(emptyLists.first(300'000) + "]").size(), 100'000);

    const LowParseCeiling ceiling(4 << 20);
    const auto numbers = [](int count) { return "[" + QByteArray("0,").repeated(count) + "0]"; };
    EXPECT_EQ(jsonDecodeUtf8(numbers(100'000)).size(), 100'001);
    EXPECT_EQ(thrownText([&] { jsonDecodeUtf8(numbers(400'000)); }), u"JSON内容过大，解析需要超过 4 MB 内存"_s);
    EXPECT_EQ(tryJsonDecode(QString::fromLatin1(numbers(400'000))), std::nullopt);
}

TEST(Json, TextForm) {
    EXPECT_EQ(textForm(jsonDecode(R"({"a": [1, 2.0, 0.25, "x", null], "b": {"c": true}, "d": [1e21, 1e-7, 1e15]})")),
              "{a: [1, 2.0, 0.25, x, null], b: {c: true}, d: [1e+21, 1e-7, 1000000000000000.0]}");
}

}  // namespace
}  // namespace qoru
