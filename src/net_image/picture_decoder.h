#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

#include "utils/error.h"

// Decoding JPEG, PNG, WebP, GIF, BMP and ICO. It blocks, so it belongs on the thread pool.

namespace qoru {

/// How a picture fills its box; it is always centred.
namespace BoxFit {
Q_NAMESPACE
QML_ELEMENT
enum Value { Contain, Cover, Fill, FitWidth };
Q_ENUM_NS(Value)
}  // namespace BoxFit

/// The most memory that a picture may take, as a file or decoded at its natural size.
inline constexpr qint64 kMaxPictureBytes = 128 << 20;

class PictureTooLargeError : public Error {
public:
    PictureTooLargeError();
};

/// The place where a picture is shown.
struct PictureBox {
    QSizeF size;
    BoxFit::Value fit = BoxFit::Cover;

    /// The size at which a picture is drawn here. It may overflow the box.
    QSizeF drawnSize(QSize naturalSize) const;
};

/// The size that is sharp in each of these boxes, which are in device pixels. It keeps the picture's
/// shape and is never above its natural size. Empty when the boxes are.
QSize sizeToDecode(QSize naturalSize, const QList<PictureBox>& boxes);

struct DecodedPicture {
    QSize naturalSize;     ///< Upright, after any turn that the file asks for.
    QImage image;          ///< The first frame; null when the picture was only measured.
    QByteArray animation;  ///< The file, when it has further frames.
};

/// Decodes at sizeToDecode; when that is empty, it only measures. Throws PictureTooLargeError, or
/// FormatError for bytes that are no picture.
DecodedPicture decodePicture(const QByteArray& bytes, const QList<PictureBox>& boxes);

/// Reads one cycle of an animation, frame by frame.
class FrameReader {
public:
    struct Frame {
        QImage image;
        std::chrono::milliseconds duration;
    };

    FrameReader(const QByteArray& bytes, QSize size);

    /// Nothing after the last frame, or at a damaged one.
    std::optional<Frame> next();

    /// How often the cycle is repeated after its first showing; -1 is for ever.
    int repetitions() const { return reader_.loopCount(); }

private:
    QBuffer buffer_;
    QImageReader reader_;
    QSize size_;
};

}  // namespace qoru
