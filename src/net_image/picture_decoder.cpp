/*
 * Turns encoded bytes into an image no larger than its viewers need. decodePicture() checks format
 * and pixel count before it reads pixels, and takes the size from sizeToDecode(), which asks the
 * boxes how large they draw the picture. FrameReader then yields an animation's frames one by one,
 * scaled to a given size.
 */
#include "net_image/picture_decoder.h"

#include <algorithm>

#include "utils/text.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kBytesPerPixel = 4;

/// Animations that ask for no pause at all are made for browsers, which slow them down like this.
constexpr auto kShortestFrame = 20ms;
constexpr auto kUnsetFrame = 100ms;

/// Bytes from a site never reach Qt's decoders of rarer formats.
bool isAccepted(const QByteArray& format) {
    static const QByteArrayList kFormats{"jpeg", "png", "webp", "gif", "bmp", "ico"};
    return kFormats.contains(format);
}

[[noreturn]] void throwUndecodable() {
    throw FormatError(u"图片无法解码"_s);
}

/// In a format that a texture takes without another conversion.
QImage prepared(QImage image, QSize size) {
    if (image.isNull()) return image;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

PictureTooLargeError::PictureTooLargeError() : Error(u"图片过大"_s) {}

QSizeF PictureBox::drawnSize(QSize naturalSize) const {
    const QSizeF natural(naturalSize);
    // Comes before the check for an empty box, as the height does not matter here: 1000×1500 in a
    // width of 200 is drawn at 200×300.
    if (fit == BoxFit::FitWidth) return natural * (size.width() / natural.width());
    if (size.isEmpty()) return {0, 0};
    if (fit == BoxFit::Fill) return size;
    // In a 300×300 box, 1000×1500 becomes 300×450 with Cover and 200×300 otherwise.
    return natural.scaled(size, fit == BoxFit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
}

QSize sizeToDecode(QSize naturalSize, const QList<PictureBox>& boxes) {
    double scale = 0;
    for (const PictureBox& box : boxes) {
        const QSizeF drawn = box.drawnSize(naturalSize);
        // The larger ratio counts, so neither side lacks pixels: 1000×1500 drawn at 500×300 gives
        // 0.5 and 0.2, hence 500×750.
        scale = std::max({scale, drawn.width() / naturalSize.width(), drawn.height() / naturalSize.height()});
    }
    if (scale <= 0) return {0, 0};
    // Never enlarges. A 4000×1 picture at a tenth would round to a height of 0, which is raised to
    // 1.
    return (naturalSize * std::min(scale, 1.0)).expandedTo({1, 1});
}

DecodedPicture decodePicture(const QByteArray& bytes, const QList<PictureBox>& boxes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    const QSize stored = isAccepted(format) ? reader.size() : QSize();
    if (stored.isEmpty()) throwUndecodable();
    // Widened first, as the product may overflow an int.
    if (qint64(stored.width()) * stored.height() > kMaxPictureBytes / kBytesPerPixel) throw PictureTooLargeError();

    // The reader's size is that before the turn, so a turned 4000×3000 picture counts as
    // 3000×4000. The scaled size below is swapped back, as scaling precedes the turn. The flag is
    // also set for 270 degrees.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    DecodedPicture picture{turned ? stored.transposed() : stored};
    const QSize size = sizeToDecode(picture.naturalSize, boxes);
    // Only measured: the natural size is known and no pixels are read.
    if (size.isEmpty()) return picture;

    // Only JPEG can skip work, and memory, for a smaller size.
    if (format == "jpeg" && size != picture.naturalSize) reader.setScaledSize(turned ? size.transposed() : size);
    // Only the first frame is decoded here; the encoded bytes are kept for FrameReader.
    if (reader.supportsAnimation() && reader.imageCount() > 1) picture.animation = bytes;
    picture.image = prepared(reader.read(), size);
    if (picture.image.isNull()) throwUndecodable();
    return picture;
}

FrameReader::FrameReader(const QByteArray& bytes, QSize size) : size_(size) {
    buffer_.setData(bytes);
    reader_.setDevice(&buffer_);
}

std::optional<FrameReader::Frame> FrameReader::next() {
    QImage image = reader_.canRead() ? reader_.read() : QImage();
    // Both the end of the animation and an unreadable frame end the cycle.
    if (image.isNull()) return std::nullopt;
    // Asked after the read, when it is the delay of the frame just read. 10 ms becomes 100 ms,
    // while 40 ms stays.
    const std::chrono::milliseconds duration(reader_.nextImageDelay());
    return Frame{prepared(std::move(image), size_), duration < kShortestFrame ? kUnsetFrame : duration};
}

}  // namespace qoru
