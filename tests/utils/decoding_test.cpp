/*
 * Pins down how bytes become text, from single codes up to whole books. The lower layer, GBK with
 * GB18030 and UTF-8, is checked code by code. Above it, one decoder picks a charset from a body's
 * mark, its content type and its own declarations, while another has only the bytes to judge by.
 * Neighbouring table rows often differ in one detail that turns the result.
 */
#include <QSet>

#include "support/testing.h"
#include "utils/auto_decode.h"
#include "utils/charset.h"
#include "utils/decode_body.h"
#include "utils/gbk.h"

namespace qoru {
namespace {

const QString kProse = u"天色将晚，山道上只剩下一个背着书箱的年轻人。他抬头望了望远处的灯火，加快了脚步。\n"_s;

TEST(Gbk, IsTheTwoBytePartOfThe2000Edition) {
    QSet<char16_t> units;
    for (int code = 0; code <= 0xFFFF; ++code) {
        if (const auto unit = gbkCodeUnit(code >> 8, code & 0xFF)) units.insert(*unit);
    }
    // 126 lead bytes (81 to FE) times 190 trail bytes (40 to FE without 7F). The set drops
    // duplicates, so no two of these codes may share a unit.
    EXPECT_EQ(units.size(), 23'940);

    const std::pair<int, char16_t> telling[] = {
        {0x8140, 0x4E02}, {0xFEFE, 0xE4C5}, {0xA1A4, 0x00B7}, {0xA1AA, 0x2014}, {0xA2E3, 0x20AC},
        {0xA8BC, 0xE7C7}, {0xA6D9, 0xE78D}, {0xFE59, 0xE81E}, {0xFEA0, 0xE864}, {0xA140, 0xE4C6},
    };
    for (const auto& [code, unit] : telling) EXPECT_EQ(gbkCodeUnit(code >> 8, code & 0xFF), unit) << std::hex << code;
}

// A lead byte without a valid trail goes alone: of B0 3C the `<` stays, so markup survives damage.
// E4 30 81 30 has the form of a four-byte code but no character, and goes whole, digits included.
// A lead as the very last byte becomes the unit of the same value, B0 giving U+00B0.
TEST(Gbk, DropsWhatIsNoCodeButKeepsTheAsciiInIt) {
    EXPECT_EQ(decodeGBK("A\xB0\xA1Z"), "A啊Z");
    EXPECT_EQ(decodeGBK("\x80Z\xB0\xA1"), "Z啊");
    EXPECT_EQ(decodeGBK("\xB0<p>\x81\x30<\x81\x30"), "<p>0<0");
    EXPECT_EQ(decodeGBK("\xE4\x30\x81\x30"), "");
    EXPECT_EQ(decodeGBK("Z\xB0"), u"Z\u00B0"_s);
    EXPECT_EQ(encodeGBK(u"a书😀"), "a\xCA\xE9?");
}

// The fourth byte counts by 1, the third by 10, the second by 1,260 and the first by 12,600. So 94
// 39 FC 36 lies 4 × 12,600 + 9 × 1,260 + 123 × 10 + 6 = 62,976 beyond 90 30 81 30, which is
// U+10000, and gives U+1F600.
TEST(Gb18030, ReadsTheFourByteCodes) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"\x81\x30\x81\x30", u"\u0080"_s},
        {"\x81\x35\xF4\x37", u"\u1E3F"_s},
        {"\x81\x39\xEE\x39", u"㐀"_s},
        {"\x84\x31\xA4\x39", u"\uFFFF"_s},
        {"\x90\x30\x81\x30", u"\U00010000"_s},
        {"\x94\x39\xFC\x36", u"😀"_s},
        {"\xE3\x32\x9A\x35", u"\U0010FFFF"_s},
        {"\xBA\xB1\xD7\xD6\xA3\xBA\x81\x39\xEE\x39\x94\x39\xFC\x36\xA2\xE3", u"罕字：㐀😀€"_s},
        // Beyond the BMP's codes, below U+10000's, and beyond U+10FFFF.
        {"\x84\x31\xA5\x30\x8F\x30\x81\x30\xE3\x32\x9A\x36", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeGBK(c.bytes), c.text) << c.bytes.toHex().constData();

    // The two-byte and the four-byte codes give every character of the BMP beyond ASCII once.
    QList<char16_t> units;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (const auto unit = gbkCodeUnit(lead, trail)) units.append(*unit);
        }
    }
    // The last, 39,419, gives 84 31 A4 39, the code of U+FFFF in the table above.
    for (int linear = 0; linear < 39'420; ++linear) {
        const char code[] = {char(0x81 + linear / 12'600), char(0x30 + linear / 1'260 % 10),
                             char(0x81 + linear / 10 % 126), char(0x30 + linear % 10)};
        const QString text = decodeGBK(QByteArrayView(code, 4));
        ASSERT_EQ(text.size(), 1) << linear;
        units.append(text[0].unicode());
    }
    std::ranges::sort(units);
    // 23,940 two-byte and 39,420 four-byte codes make 63,360: the BMP without 128 ASCII characters
    // and 2,048 surrogates.
    ASSERT_EQ(units.size(), 0x10000 - 0x80 - 0x800);
    // Once sorted, a duplicate or a hole breaks the step of one; the only jump allowed is over the
    // surrogates.
    for (qsizetype i = 1; i < units.size(); ++i) {
        ASSERT_TRUE(units[i] == units[i - 1] + 1 || (units[i - 1] == 0xD7FF && units[i] == 0xE000)) << int(units[i]);
    }
}

// The number of marks depends on where a sequence becomes impossible. E4 B8 is a valid start, so
// it gives one; ED allows only 80 to 9F next, so ED A0 80 falls apart into three. Of two
// byte-order marks, the second stays as text.
TEST(Utf8, ReplacesEachMaximalSubpart) {
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"é书😀", u"é书😀"_s},
        {"\xE4\xB8z", u"\uFFFDz"_s},
        {"\xF0\x9F\x98", u"\uFFFD"_s},
        {"\xC0\xAF", u"\uFFFD\uFFFD"_s},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"_s},
        {"\xF4\x90z", u"\uFFFD\uFFFDz"_s},
        {"\xEF\xBB\xBF\xEF\xBB\xBFz", u"\uFEFFz"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes).text, c.expected);
}

// The header's charset beats a meta tag's, and an unknown name in the header leaves 书 to be read
// as UTF-8. A meta tag that claims UTF-16 is ignored, but latin1 is obeyed: é, stored as C3 A9,
// becomes two characters.
TEST(DecodeBody, ChoosesTheCharset) {
    const struct {
        QByteArray body;
        std::optional<QString> contentType;
        QString expected;
    } cases[] = {
        {"", "application/json", ""},
        {"\xCA\xE9", "text/html; CHARSET = 'GB2312'", "书"},
        {"<meta charset=gbk>书", "text/html; charset=utf-8", "<meta charset=gbk>书"},
        {"书", "text/html; charset=x-no-such-charset", "书"},
        {"\xA4\xA4\xA4\xE5", "text/html; charset=big5", "中文"},
        {"<meta charset=\"Big5\">\xA4\xA4\xA4\xE5", std::nullopt, "<meta charset=\"Big5\">中文"},
        {"\x93\xFA\x96\x7B\x8C\xEA\\~", "text/html; charset=Shift_JIS", "日本語\\~"},
        {"\xC7\xD1\xB1\xB9\xBE\xEE", "text/html; charset=euc-kr", "한국어"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "text/html; charset=windows-1251", "Привет"},
        {"\xCA\xE9", "text/html; charset=cp936", "书"},
        {"\xCA\xE9", "text/html; charset=windows-936", "书"},
        {"\xCA\xE9", "text/html; charset=EUC-CN", "书"},
        {"\xCA\xE9\x81\x39\xEE\x39", "text/html; charset=gb18030", "书㐀"},
        {"\xCA\xE9\x81\x39\xEE\x39", "text/html; charset=gbk", "书㐀"},
        {QByteArray("a\0b\0", 4), "text/plain; charset=utf-16", "ab"},
        // A byte-order mark wins over every declaration.
        {"\xEF\xBB\xBF<meta charset=\"gbk\">书", std::nullopt, "<meta charset=\"gbk\">书"},
        {"\xEF\xBB\xBF书", "text/html; charset=gbk", "书"},
        {QByteArray("\xFF\xFE<\0\x66\x67", 6), "text/html; charset=gbk", "<杦"},
        {QByteArray("\xFE\xFF\0{\0}", 6), "application/json", "{}"},
        {"<meta charset=utf-16>书", std::nullopt, "<meta charset=utf-16>书"},
        {"\xE9", "text/plain; charset=iso-8859-1", "é"},
        {"\xE9", "text/plain; charset=us-ascii", "\uFFFD"},
        {"\xFF", "application/json; charset=utf-8", "\uFFFD"},
        {"<meta charset=\"gbk\">\xCA\xE9", "text/html", "<meta charset=\"gbk\">书"},
        {"\xCA\xE9<meta charset=gb2312>", std::nullopt, "书<meta charset=gb2312>"},
        {"<meta charset=latin1>é", std::nullopt, "<meta charset=latin1>Ã©"},
        {" {\"charset=gbk\":\"书\"}", std::nullopt, " {\"charset=gbk\":\"书\"}"},
        {"\xEF\xBB\xBF书", std::nullopt, "书"},
        // The word without a value declares nothing.
        {"charset \xCA\xE9 charset=gbk", "text/html; charset", "charset 书 charset=gbk"},
        {"charset=;书", "text/html; charset=", "charset=;书"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeBody::decode(c.body, c.contentType), c.expected);
    // JSON without a declared charset is strict. With `charset=utf-8` in the header, the FF above
    // gives U+FFFD instead.
    EXPECT_THROW(DecodeBody::decode("\"\xFF\"", u"application/json"_s), FormatError);
}

// One byte can turn the guess. `xyz中` is read as GBK: E4 B8 gives U+6D93, and AD, left alone at
// the end, gives U+00AD. With a newline after it, the same bytes are read as UTF-8.
TEST(AutoDecode, JudgesShortDataByItsFirstCharacter) {
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xEF\xBB\xBF中", "中"},
        {"\xEF\xBB\xBF", u"\u9518\u00BF"_s},
        {"xyz中", u"xyz\u6D93\u00AD"_s},
        {"xyz中\n", "xyz中\n"},
        {"x\xB0", u"x\uFFFD"_s},
        {"\xC4\xA3z", u"\u0123z"_s},
        {"\x81\x40", u"\uFFFD@"_s},
        {"\xA2\x50", u"\uE536"_s},
        {"x\xF8\x88\x80\x80\x80x", u"x\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDx"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(autoReadBytes(c.bytes), c.expected);
}

// Adds no mark of its own: a caller that wants one starts the text with U+FEFF.
QByteArray utf16(const QString& text, QSysInfo::Endian order) {
    QByteArray bytes;
    for (const QChar unit : text) {
        const char high = char(unit.unicode() >> 8);
        const char low = char(unit.unicode() & 0xFF);
        bytes.append(order == QSysInfo::LittleEndian ? low : high).append(order == QSysInfo::LittleEndian ? high : low);
    }
    return bytes;
}

TEST(AutoDecode, ReadsUtf16ByItsMark) {
    const QString text = u"\uFEFF第一章 起\r\n山路很长。😀"_s;
    for (const auto order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
        EXPECT_EQ(autoReadBytes(utf16(text, order)), text.sliced(1));
        // The odd byte is half a unit and gives one U+FFFD.
        EXPECT_EQ(autoReadBytes(utf16(text, order) + 'x'), text.sliced(1) + u'\uFFFD');
        EXPECT_EQ(autoReadBytes(utf16(u"\uFEFF"_s, order)), "");
    }
    // Without a mark, nothing says UTF-16: such data is guessed like any other.
    EXPECT_EQ(autoReadBytes(QByteArray("a\0b\0", 4)), QStringView(u"a\0b\0", 4).toString());
}

// 目录 is the hard one: its GBK bytes C4 BF C2 BC are also valid UTF-8, for U+013F and U+00BC, so
// the prose after it has to decide.
TEST(AutoDecode, ReadsAGbkBookWhateverItOpensWith) {
    for (const QString& opening : {u"楔子"_s, u"前言"_s, u"目录"_s, u"第一章"_s}) {
        const QString book = opening + u'\n' + kProse;
        EXPECT_EQ(autoReadBytes(encodeGBK(book)), book);
    }
    const QString text = u"前言\n"_s + kProse.repeated(50);
    EXPECT_EQ(autoReadBytes(encodeGBK(text) + "\xFF\xFF"), text);
}

// The damage holds a valid GBK pair, B0 A1, and a cut UTF-8 character. Only the prose at both ends
// is compared, so the middle may come out in any form.
TEST(AutoDecode, ADamagedUtf8BookStaysUtf8) {
    const QByteArray half = kProse.repeated(5).toUtf8();
    const QString text = autoReadBytes(half + "\xFF\xB0\xA1\xE4\xB8" + half);
    EXPECT_TRUE(text.startsWith(kProse) && text.endsWith(kProse));
}

}  // namespace
}  // namespace qoru
