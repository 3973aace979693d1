/*
 * Encodes pictures in memory, by Qt's image writers or, for the animated GIF, from hand-written
 * bytes.
 */
#include "support/sample_pictures.h"

#include <QBuffer>

namespace qoru {

QByteArray encodedPicture(const QImage& image, const char* format) {
    QBuffer buffer;
    // Ends the whole process on an unknown format, so callers need not check for an empty result.
    if (!image.save(&buffer, format)) qFatal("cannot write a picture as %s", format);
    return buffer.data();
}

QByteArray samplePicture(QSize size, const QColor& colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encodedPicture(image, format);
}

QByteArray blinkingGif(bool forEver) {
    const QByteArray head = "GIF89a" + QByteArray::fromHex("0100 0100 80 00 00  ff0000 0000ff");
    const QByteArray loop = "\x21\xff\x0bNETSCAPE2.0" + QByteArray::fromHex("03 01 0000 00");
    const QByteArray frameHead = QByteArray::fromHex("21f904 00 0200 00 00  2c 0000 0000 0100 0100 00");
    const QByteArray red = frameHead + QByteArray::fromHex("02 02 4401 00");
    const QByteArray blue = frameHead + QByteArray::fromHex("02 02 4c01 00");
    // Without the loop block the two frames play once. The semicolon is the byte that closes a
    // GIF.
    return head + (forEver ? loop : QByteArray()) + red + blue + ';';
}

}  // namespace qoru
