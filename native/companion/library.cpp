// The companion library's entry point: it decodes each call and hands it to the part that does the work.

#include <QImage>
#include <QThreadPool>

#include <climits>
#include <stdexcept>

#include "companion/conversion.h"
#include "companion/http_engine.h"
#include "companion/protocol.h"
#include "companion/wire.h"
#include "utils/handover.h"

namespace qoru::companion {
namespace {

/// The reply of a call whose `work` writes the result or throws.
template <typename Work>
QByteArray replyOf(Work work) {
    // The failure reply starts from a new writer, so whatever `work` had written before it threw
    // is dropped. A call without a result replies with the success byte alone.
    try {
        WireWriter reply;
        work(reply.byte(quint8(Outcome::success)));
        return reply.buffer();
    } catch (const std::exception& error) {
        return WireWriter().byte(quint8(Outcome::failure)).bytes(QByteArrayView(error.what())).buffer();
    }
}

[[noreturn]] void throwUnknown(Function function) {
    throw std::runtime_error("no such function: " + std::to_string(qint32(function)));
}

/// A negative setting arrives as a huge number, and both mean no limit.
std::optional<std::chrono::milliseconds> limitOf(quint64 seconds) {
    // Keeps the limit in milliseconds within an int: the longest is 2147483 seconds. 30 gives
    // 30000 ms, while 0, 2147484 and a -1 that arrives as 2^64 - 1 give no limit.
    constexpr quint64 kLongestLimit = INT_MAX / 1000;
    if (seconds == 0 || seconds > kLongestLimit) return std::nullopt;
    return std::chrono::seconds(seconds);
}

// The reads must stay in this order, since each one moves the reader on. A missing proxy becomes
// an empty one.
HttpConfig readConfig(WireReader& in) {
    HttpConfig config;
    config.proxy = in.optionalText().value_or(QString()).trimmed().toUtf8();
    config.connectTimeout = limitOf(in.int64());
    config.timeout = limitOf(in.int64());
    return config;
}

int textsBeforePicture(Function function) {
    switch (function) {
    case Function::decodeJmComic: return 2;
    case Function::decodeRmComic: return 1;
    case Function::decodeMwComic: return 0;
    // callAsync sends whatever it has no branch for to the picture code, so an unknown function
    // ends here and turns into a failure reply.
    default: throwUnknown(function);
    }
}

/// How the three sites scramble their pictures is not known, so a picture is only checked.
QByteArray readPicture(Function function, const QByteArray& arguments) {
    WireReader in(arguments);
    // These texts are read only to get the reader to the picture behind them.
    for (int count = textsBeforePicture(function); count > 0; --count) in.text();
    QByteArray picture = in.bytes();
    if (QImage::fromData(picture).isNull()) throw std::runtime_error("图片数据无法解码");
    // The bytes go back as they came; the decoded image served as the check.
    return picture;
}

// Holds the engine from initApp until shutDown. Outside that time requests and settings fail with
// a message, while the other engine calls do nothing or return nothing.
class CompanionLibrary final : public Library {
public:
    explicit CompanionLibrary(Host& host) : host_(host) {}

    QByteArray callSync(Function function, const QByteArray& arguments) override {
        return replyOf([&](WireWriter& result) {
            WireReader in(arguments);
            if (function == Function::convText) {
                // A statement of its own, because the order in which a call's arguments are
                // evaluated is not fixed and the text precedes the enum in the buffer.
                const QString text = in.text();
                result.text(convertText(text, in.enumUpTo(ConvType::zhTw)));
            } else if (function == Function::httpSetConfig) {
                http().configure(readConfig(in));
            } else {
                throwUnknown(function);
            }
        });
    }

    void callAsync(Function function, const QByteArray& arguments, qint64 port) override {
        if (function == Function::initApp) {
            // A repeated initApp destroys the running engine, and its requests with it, before it
            // builds the new one.
            host_.postReply(port, replyOf([this](WireWriter&) { http_.emplace(host_); }));
        } else if (function == Function::httpRequest) {
            // Success here means that the request was queued; how it goes is told by its
            // callbacks.
            host_.postReply(port, replyOf([&](WireWriter&) { startRequest(WireReader(arguments)); }));
        } else {
            // Decoding a picture takes time, so it runs on a pool thread. The captures are copies
            // because the job outlives this call.
            startIn(*QThreadPool::globalInstance(), [this, function, arguments, port] {
                const auto work = [&](WireWriter& result) { result.bytes(readPicture(function, arguments)); };
                host_.postReply(port, replyOf(work));
            });
        }
    }

    void finishCallback(qint64 number) override {
        if (http_) http_->finishCallback(number);
    }

    std::optional<Activity> activityOf(qint64 requestId) override {
        return http_ ? http_->activityOf(requestId) : std::nullopt;
    }

    void cancelRequest(qint64 requestId) override {
        if (http_) http_->cancel(requestId);
    }

    // Runs the engine's destructor, which returns once the network thread has ended.
    void shutDown() override { http_.reset(); }

private:
    HttpEngine& http() {
        if (!http_) throw std::runtime_error("the HTTP client is not running");
        return *http_;
    }

    void startRequest(WireReader in) {
        CompanionRequest request = in.request();
        // Braces evaluate their initializers from left to right, so the handles are read in the
        // order data, response, completion.
        const CallbackHandles handles{.data = in.int64(), .response = in.int64(), .completion = in.int64()};
        http().start(std::move(request), handles);
    }

    Host& host_;
    std::optional<HttpEngine> http_;
};

}  // namespace
}  // namespace qoru::companion

// C linkage keeps the symbol equal to kEntryPointName. The object is not freed, as it lives as
// long as the process.
extern "C" Q_DECL_EXPORT qoru::companion::Library* qoruCompanionOpen(qoru::companion::Host* host) {
    return new qoru::companion::CompanionLibrary(*host);
}
