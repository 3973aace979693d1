#include <QBuffer>
#include <QImage>

#include "companion_bridge/companion_api.h"
#include "companion_bridge/companion_lib.h"
#include "support/testing.h"

namespace qoru {
namespace {

using companion::Function;

/// Stands in for the library, to show the bytes of a call and to give any reply.
struct RecordingLibrary final : companion::Library {
    QByteArray callSync(Function function, const QByteArray& arguments) override {
        calls.append(QByteArray::number(int(function)) + ':' + arguments.toHex());
        return reply;
    }
    void callAsync(Function function, const QByteArray& arguments, qint64 port) override {
        host->postReply(port, callSync(function, arguments));
    }
    void finishCallback(qint64 number) override { finished.append(number); }
    std::optional<companion::Activity> activityOf(qint64) override { return {}; }
    void cancelRequest(qint64) override {}
    void shutDown() override {}

    companion::Host* host = nullptr;
    QByteArray reply = QByteArray::fromHex("00 00000000");
    QByteArrayList calls;
    QList<qint64> finished;
};

class CallLayer : public testing::Test {
protected:
    static inline RecordingLibrary library;
    static inline QStringList heard;
    static constexpr HttpCallbacks kCallbacks{
        [](const QByteArray& chunk, qint64 id) { heard.append(u"data %1 %2"_s.arg(id).arg(chunk)); },
        [](const CompanionResponse& head) { heard.append(u"head %1 %2"_s.arg(head.id).arg(head.statusCode)); },
        [](qint64 id, const std::optional<QString>& error, CompanionFailure kind) {
            heard.append(u"end %1 %2 %3"_s.arg(id).arg(textOrNull(error)).arg(int(kind)));
        },
    };

    CompanionLibApiImpl api{[](companion::Host* host) -> companion::Library* {
        library = {};
        library.host = host;
        return &library;
    }};
};

TEST_F(CallLayer, EncodesArguments) {
    api.convText({}, ConvType::zhTw);
    api.httpSetConfig(QString(), 15, 16);
    await(api.decodeJmComic(u"书"_s, u"2"_s, "p"));
    await(api.httpRequest({u"u"_s, -2, true, "b", CompanionHttpMethod::post, {{u"n"_s, u"v"_s}}}, kCallbacks));

    const auto hex = [](QByteArray text) { return text.replace(" ", ""); };
    EXPECT_EQ(library.calls[0], hex("1: 00000000 01000000"));
    EXPECT_EQ(library.calls[1], hex("5: 01 00000000 0f00000000000000 1000000000000000"));
    EXPECT_EQ(library.calls[2], hex("2: 03000000e4b9a6 0100000032 0100000070"));
    constexpr int kHandleDigits = 3 * 16;
    EXPECT_EQ(library.calls[3].chopped(kHandleDigits),
              hex("6: 0100000075 feffffffffffffff 01 0100000062 01000000 01000000 010000006e 0100000076 00"));
}

TEST_F(CallLayer, ThrowsWhatIsNoSuccess) {
    library.reply = QByteArray::fromHex("03 02000000 6e6f");
    EXPECT_EQ(thrownText([&] { api.convText({}, ConvType::zhCn); }), "no");
    EXPECT_EQ(thrownText([&] { await(api.decodeMwComic({})); }), "no");
    for (const char* reply : {"01", "", "00 05000000 61", "00 ffffffff"}) {
        library.reply = QByteArray::fromHex(reply);
        EXPECT_ANY_THROW(api.convText({}, ConvType::zhCn)) << reply;
    }
}

TEST_F(CallLayer, RunsCallbacksInOrderAndSurvivesAMalformedOne) {
    await(api.httpRequest({}, kCallbacks));
    companion::WireReader sent(QByteArray::fromHex(library.calls[0].sliced(2)));
    sent.request();
    const qint64 data = sent.int64();
    const qint64 response = sent.int64();
    const qint64 complete = sent.int64();

    const QVariant id = qint64(-7);
    const QVariant head = QVariantList{qint64(200), qint64(-1), QVariantList(), id};
    const QVariant shortHead = QVariantList{qint64(200), id};
    EXPECT_EQ(thrownText([&] { decodeResponse(shortHead); }), "unexpected arr length: expect 4 but see 2");

    library.host->invokeCallbacks(
        {{response, 1, {shortHead}}, {response, 2, {head}}, {data, 3, {"x"_ba, id}}, {complete, 4, {id, "cut", 1}}});
    EXPECT_THAT(heard, testing::IsEmpty());
    ASSERT_TRUE(waitUntil([] { return library.finished.size() == 4; }));
    EXPECT_THAT(heard, testing::ElementsAre("head -7 200", "data -7 x", "end -7 cut 1"));
}

void startLibrary() {
    if (!CompanionLib::initialized()) await(CompanionLib::init());
}

TEST(CompanionLib, StartsOnceAndRefusesCallsBefore) {
    EXPECT_THROW(convText({}, ConvType::zhCn), StateError);
    await(CompanionLib::init());
    EXPECT_THROW(await(CompanionLib::init()), StateError);
}

TEST(CompanionLib, ConvertsByPhraseAndKeepsEverythingElse) {
    startLibrary();
    const QString simplified = u"头发在这里发光\n\na\0b 😀 书"_s;
    const QString traditional = u"頭髮在這裡發光\n\na\0b 😀 書"_s;
    EXPECT_EQ(convText(simplified, ConvType::zhTw), traditional);
    EXPECT_EQ(convText(traditional, ConvType::zhCn), simplified);
    EXPECT_EQ(convText({}, ConvType::zhCn), "");
}

TEST(CompanionLib, HandsBackPicturesAndRefusesAnythingElse) {
    startLibrary();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer png;
    image.save(&png, "PNG");

    const std::function<QCoro::Task<QByteArray>(const QByteArray&)> decoders[] = {
        decodeMwComic,
        std::bind_front(decodeRmComic, u"https://a.test/1.png"_s),
        std::bind_front(decodeJmComic, u"1"_s, u"2"_s),
    };
    for (const auto& decode : decoders) {
        EXPECT_EQ(await(decode(png.data())), png.data());
        EXPECT_THROW(await(decode("<html>")), Error);
    }
}

}  // namespace
}  // namespace qoru
