/*
 * Undoes the codings of an HTTP body piece by piece as it arrives. The constructor turns the
 * Content-Encoding value into a chain of stages, one for each coding it knows, and decode() passes
 * every piece through them in order. A stage keeps its decompressor's state between calls, so
 * pieces must come in the order received. After the last one, unfinished() tells whether the
 * compressed streams reached their end.
 */
#include "companion/body_decoder.h"

#include <QList>

#include <brotli/decode.h>
#include <zlib.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qoru::companion {

/// One coding's stream.
class BodyDecoder::Stage {
public:
    virtual ~Stage() = default;
    // Appends what it decodes to out. An empty result means success, and a text is the error to
    // show.
    virtual std::optional<QString> decode(QByteArrayView bytes, QByteArray& out) = 0;
    virtual bool hasEnded() const = 0;
};

namespace {

// Room for 64 kB is added to the output before each call of a decompressor, and cut back to what
// was written.
constexpr qsizetype kOutputStep = 64 << 10;
constexpr int kWindowBits = 15;
// Added to the window bits, this makes zlib expect a gzip header and trailer.
constexpr int kGzipHeader = 16;

/// Both "deflate" and "gzip". A stream that has ended takes no further bytes: they are ignored.
class ZlibStage : public BodyDecoder::Stage {
public:
    explicit ZlibStage(bool gzip) : gzip_(gzip) {}
    ~ZlibStage() override {
        // Only a stream that was set up may be torn down, and start() leaves the flag false when
        // the setup fails.
        if (started_) inflateEnd(&stream_);
    }

    std::optional<QString> decode(QByteArrayView bytes, QByteArray& out) override {
        if (ended_ || bytes.isEmpty()) return std::nullopt;
        if (!started_ && !start(bytes)) return u"无法解压响应内容"_s;
        // The cast only satisfies zlib's pointer type; inflate() does not write to its input.
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = uInt(bytes.size());
        while (stream_.avail_in > 0 && !ended_) {
            const qsizetype before = out.size();
            out.resize(before + kOutputStep);
            stream_.next_out = reinterpret_cast<Bytef*>(out.data() + before);
            stream_.avail_out = uInt(kOutputStep);
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // Drops the unused room: with 60,000 of the 65,536 bytes still free, 5,536 new ones
            // stay.
            out.resize(before + kOutputStep - qsizetype(stream_.avail_out));
            // Z_BUF_ERROR only says that no progress was possible this time, so it is not taken
            // for damaged data.
            if (result == Z_STREAM_END)
                ended_ = true;
            else if (result != Z_OK && result != Z_BUF_ERROR)
                return u"响应内容的压缩数据有误"_s;
        }
        return std::nullopt;
    }

    bool hasEnded() const override { return ended_; }

private:
    /// Sites send "deflate" both with the zlib wrapper and without it.
    bool start(QByteArrayView first) {
        int windowBits = kWindowBits + kGzipHeader;
        if (!gzip_) {
            const auto byte = [&](qsizetype index) { return index < first.size() ? quint8(first[index]) : 0; };
            // The zlib header names its method in the low four bits, and its first two bytes form
            // a multiple of 31. For 0x78 0x9C the method is 8, and 120 * 256 + 156 = 30,876 = 31 *
            // 996, so the stream is wrapped. Negative window bits make zlib read a stream without
            // a wrapper.
            const bool wrapped = (byte(0) & 0x0f) == Z_DEFLATED && (byte(0) * 256 + byte(1)) % 31 == 0;
            windowBits = wrapped ? kWindowBits : -kWindowBits;
        }
        started_ = inflateInit2(&stream_, windowBits) == Z_OK;
        return started_;
    }

    const bool gzip_;
    // Zeroed because inflateInit2() reads the allocator fields, where null selects zlib's own.
    z_stream stream_{};
    bool started_ = false;
    bool ended_ = false;
};

class BrotliStage : public BodyDecoder::Stage {
public:
    BrotliStage() : state_(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)) {}
    ~BrotliStage() override { BrotliDecoderDestroyInstance(state_); }

    std::optional<QString> decode(QByteArrayView bytes, QByteArray& out) override {
        if (ended_ || bytes.isEmpty()) return std::nullopt;
        size_t availableIn = size_t(bytes.size());
        auto* nextIn = reinterpret_cast<const uint8_t*>(bytes.data());
        while (true) {
            const qsizetype before = out.size();
            out.resize(before + kOutputStep);
            size_t availableOut = size_t(kOutputStep);
            auto* nextOut = reinterpret_cast<uint8_t*>(out.data() + before);
            const BrotliDecoderResult result =
                BrotliDecoderDecompressStream(state_, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
            out.resize(before + kOutputStep - qsizetype(availableOut));
            if (result == BROTLI_DECODER_RESULT_SUCCESS) ended_ = true;
            if (result == BROTLI_DECODER_RESULT_ERROR) return u"响应内容的压缩数据有误"_s;
            // Full output means another round, even when the input is used up, as the decoder may
            // still hold decoded bytes. Success or a need for more input ends the call, and the
            // state carries on with the next piece.
            if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
        }
    }

    bool hasEnded() const override { return ended_; }

private:
    BrotliDecoderState* state_;
    bool ended_ = false;
};

}  // namespace

BodyDecoder::BodyDecoder(const QByteArray& contentEncoding) {
    for (const QByteArray& piece : contentEncoding.split(',')) {
        const QByteArray coding = piece.trimmed().toLower();
        if (coding.isEmpty() || coding == "identity" || coding == "none") continue;
        if (coding == "gzip" || coding == "x-gzip")
            stages_.push_back(std::make_unique<ZlibStage>(true));
        else if (coding == "deflate")
            stages_.push_back(std::make_unique<ZlibStage>(false));
        else if (coding == "br")
            stages_.push_back(std::make_unique<BrotliStage>());
        // Anything else ("utf-8" is a common slip) is taken as no coding, as browsers do.
    }
    // The header lists codings in the order they were applied, so they are undone from the last.
    // "gzip, br" is decoded by brotli first and then by gzip.
    std::ranges::reverse(stages_);
}

// Defined here, where Stage is a complete type, which destroying the owned stages requires.
BodyDecoder::~BodyDecoder() = default;
BodyDecoder::BodyDecoder(BodyDecoder&&) noexcept = default;
BodyDecoder& BodyDecoder::operator=(BodyDecoder&&) noexcept = default;

// Each stage's output is the next one's input. A stage that has nothing to give yet passes on an
// empty piece, which the others ignore. On an error nothing of this piece reaches out, and without
// stages the bytes pass unchanged.
std::optional<QString> BodyDecoder::decode(QByteArrayView bytes, QByteArray& out) {
    if (bytes.isEmpty()) return std::nullopt;
    hasInput_ = true;
    QByteArray input = bytes.toByteArray();
    for (const auto& stage : stages_) {
        QByteArray decoded;
        if (auto error = stage->decode(input, decoded)) return error;
        input = std::move(decoded);
    }
    out.append(input);
    return std::nullopt;
}

std::optional<QString> BodyDecoder::unfinished() const {
    // A body without any bytes counts as whole even when a coding was announced, since no stream
    // was ever begun. Without stages the test holds as well.
    const bool whole = !hasInput_ || std::ranges::all_of(stages_, &Stage::hasEnded);
    return whole ? std::nullopt : std::optional(u"响应内容的压缩数据不完整"_s);
}

}  // namespace qoru::companion
