#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace qoru {

QByteArray encodedPicture(const QImage& image, const char* format = "png");

/// A file of one colour.
QByteArray samplePicture(QSize size, const QColor& colour = Qt::red, const char* format = "png");

/// A GIF of one pixel that is red and then blue, 20 ms each.
QByteArray blinkingGif(bool forEver = true);

}  // namespace qoru
