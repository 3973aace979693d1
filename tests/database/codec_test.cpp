/*
 * Sends records through the codec and back, and decodes bytes that were written by hand, cut short
 * or altered. The fixture is itself the chapter shelf that encode and decode ask for, with a
 * constant key and an empty list, so chapter lists need no database here. Two rules run through
 * the tests: a value that cannot be represented comes back as a default or null, and malformed
 * bytes end in a DatabaseError.
 */
#include "database/codec.h"

#include <QCborMap>
#include <QCborValue>

#include "model/app_data_unique.h"
#include "model/library_items.h"
#include "support/books.h"
#include "support/testing.h"

namespace qoru {
namespace {

class Codec : public testing::Test, public codec::ChapterShelf {
protected:
    QByteArray keep(const ChapterList&) override { return "key"; }
    ChapterList find(qsizetype, const QString&, const QByteArray&) override { return {}; }

    template <typename T>
    T again(const T& record) {
        return codec::decode<T>(codec::encode(record, *this), *this);
    }
};

TEST_F(Codec, KeepsEveryKindOfValue) {
    // The values sit on edges of the encoding: text with a byte order mark, an embedded zero and a
    // surrogate pair, an empty string, a negative number and one beyond 32 bits. Below, 70'000
    // characters need a length wider than 16 bits, and 24 is the first integer that CBOR cannot
    // hold in its initial byte.
    SiteRule rule{.siteName = u"\uFEFF名\0😀"_s, .host = "", .level = -1, .enable = false, .topTime = 1LL << 40};
    rule.searchRule = SearchRule{};
    rule.discoverRule = SearchRule{.list = QString(70'000, 'x'), .displayType = 255};
    rule.discoverRules = {{.name = "a", .index = 24, .searchRule = SearchRule{.title = "t"}}, {}};
    rule.contentRule = ContentRule{.preLoad = false};
    EXPECT_TRUE(again(rule) == rule);

    AppDataUnique settings{.novelHeight = 1.37, .novelVoices = std::nullopt, .novelThemes = {{.bgColor = 0xFF000000}}};
    settings.novelAreaTap.center = OperationType::none;
    settings.novelAreaTap.topRight.reset();
    EXPECT_TRUE(again(settings) == settings);
}

TEST_F(Codec, WritesStandardCborWithinItsEstimate) {
    const FavoriteItem favorite{book(1)};
    const QByteArray bytes = codec::encode(favorite, *this);
    EXPECT_LE(bytes.size(), codec::estimateSize(favorite));

    // Qt's own parser reads the bytes here, so a mistake made alike in the codec's writer and
    // reader would still show.
    const QCborValue stored = QCborValue::fromCbor(bytes);
    EXPECT_EQ(stored[u"recordIdOld"_s].toInteger(), fastHash(u"FavoriteItem/b/1site"));
    EXPECT_EQ(stored[u"searchItem"_s][u"name"_s].toString(), "书1");
}

TEST_F(Codec, NullMarkersAndLoneSurrogatesStayReadable) {
    SearchItem item = book(1);
    item.playerSpeed = std::nan("");
    item.durChapterIndex = std::numeric_limits<qint64>::min();
    item.name = u"a"_s + QChar(0xD83D) + u"b"_s + QChar(0xD83D);

    const SearchItem read = again(item);
    EXPECT_EQ(read.playerSpeed, 1.0);
    EXPECT_EQ(read.durChapterIndex, std::nullopt);
    EXPECT_TRUE(read.name->startsWith('a'));
}

TEST_F(Codec, ReadsRecordsOfOlderAndNewerVersions) {
    CborWriter writer(0);
    writer.beginMap();
    writer.writeName("aNewProperty");
    // The unknown property holds an array, so the reader has to skip a whole nested value to find
    // the next name.
    writer.beginArray(2);
    writer.write(1.5);
    writer.write(u"x"_s);
    writer.writeName("httpTimeOut");
    writer.write(qint64(30));
    writer.writeName("novelAreaTap");
    writer.beginMap();
    writer.writeName("center");
    writer.write(u"MENU"_s);
    writer.endMap();
    writer.endMap();

    const auto settings = codec::decode<AppDataUnique>(writer.bytes(), *this);
    EXPECT_EQ(settings.httpTimeOut, 30);
    EXPECT_EQ(settings.novelFontSize, 18.0);
    EXPECT_EQ(settings.novelTTSRate, std::nullopt);
    EXPECT_EQ(settings.novelAreaTap.center, std::nullopt);
}

TEST_F(Codec, PropertyIdsFollowTheNames) {
    CborWriter writer(0);
    writer.write(0.25);
    codec::Reader reader{CborReader(writer.bytes()), *this};
    AppDataUnique settings;

    // The failed call must leave 0.25 unread, because the next call takes it from the same reader.
    EXPECT_EQ(thrownText([&] { codec::deserializeProp(reader, 50, settings); }), "Unknown property with id 50");
    codec::deserializeProp(reader, 35, settings);
    EXPECT_EQ(settings.novelTTSRate, 0.25);
}

TEST_F(Codec, DamageIsAnErrorNeverACrash) {
    const QByteArray bytes = codec::encode(FavoriteItem{book(1)}, *this);
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        EXPECT_THROW(codec::decode<FavoriteItem>(bytes.first(at), *this), DatabaseError) << at;
        for (const char damage : {'\x00', '\x5B', '\x9B', '\xBF', '\xFF'}) {
            try {
                codec::decode<FavoriteItem>(QByteArray(bytes).replace(at, 1, QByteArray(1, damage)), *this);
            } catch (const DatabaseError&) {
                // Some damage leaves a valid record; all the rest must end here.
            }
        }
    }
    // A million nested arrays under an unknown name must be refused before recursion uses up the
    // stack. The input after it has text that is not UTF-8.
    EXPECT_THROW(codec::decode<SiteRule>("\xBF\x61x" + QByteArray(1'000'000, '\x81'), *this), DatabaseError);
    EXPECT_THROW(codec::decode<SiteRule>("\xBF\x64host\x61\xFE\xFF", *this), DatabaseError);
}

}  // namespace
}  // namespace qoru
