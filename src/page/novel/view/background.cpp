/*
 * Loads the reader's background picture and works out where it is drawn. `loadBackgroundPicture`
 * turns the stored value into a path, reads the bytes under a size limit, decodes them at a
 * reduced size where needed, and then blends the chosen filter into the pixels. `fitBackground`
 * stands apart from this and only computes a rectangle from two sizes and a fit code.
 */
#include "page/novel/view/background.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <span>

#include "net_image/picture_decoder.h"
#include "utils/files.h"
#include "utils/log.h"
#include "utils/text.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

/// Each page has the picture as a texture, so a photograph is not kept at a camera's size.
constexpr int kLongestSide = 2560;

using Rgb = std::array<double, 3>;

Rgb channels(QRgb color) {
    return {double(qRed(color)), double(qGreen(color)), double(qBlue(color))};
}

double luminosity(const Rgb& color) {
    return 0.3 * color[0] + 0.59 * color[1] + 0.11 * color[2];
}

/// SetLum of the W3C's "Compositing and Blending", on channels from 0 to 255.
Rgb withLuminosity(Rgb color, double wanted) {
    const double own = luminosity(color);
    const auto [lowest, highest] = std::ranges::minmax(color);
    double spread = 1;
    // At most one limit applies, since the channels lie within 255 of each other. For 105, 240,
    // 174 the luminosity is 192.24; a wanted 50 gives a spread of 50 / 87.24, which puts the
    // lowest channel at 0 instead of below it.
    if (own - lowest > wanted) spread = wanted / (own - lowest);
    if (highest - own > 255 - wanted) spread = (255 - wanted) / (highest - own);
    for (double& channel : color) channel = wanted + (channel - own) * spread;
    return color;
}

void applyFilter(QImage& picture, const BgImgFilter& filter) {
    // Both formats hold 32 bits a pixel without premultiplied alpha, so the rows have no padding
    // and the whole buffer can be walked as `QRgb`.
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const Rgb source = channels(filter.color);
    const double alpha = qAlpha(filter.color) / 255.0;
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(picture.bits()), picture.sizeInBytes() / sizeof(QRgb))) {
        const Rgb below = channels(pixel);
        const Rgb above =
            filter.blend == BgImgFilter::Blend::color ? withLuminosity(source, luminosity(below)) : source;
        // With an alpha of 138 / 255 and black above, 200 becomes 92.
        const auto mixed = [&](int n) { return qRound(below[n] + (above[n] - below[n]) * alpha); };
        pixel = qRgba(mixed(0), mixed(1), mixed(2), qAlpha(pixel));
    }
}

QString pathOf(const QString& value) {
    if (value.startsWith(u"lib/")) return u":/"_s + value.section(u'/', 1);
    return value.startsWith(u"assets/") ? u":/"_s + value : novelBackgroundDir() + value;
}

}  // namespace

const QList<BgImgFilter>& colorsFilterList() {
    using enum BgImgFilter::Blend;
    // Stored settings point at positions, so the order must stay and new filters go at the end.
    static const QList<BgImgFilter> filters = {
        {u"无"_s},
        {u"黑色"_s, sourceAtop, 0x8A000000},
        {u"深黑色"_s, sourceAtop, 0xDD000000},
        {u"减淡"_s, sourceAtop, 0x8AFFFFFF},
        {u"加强减淡"_s, sourceAtop, 0xB3FFFFFF},
        {u"喑黑滤色"_s, color, 0xDD000000},
        {u"鲜绿滤色"_s, color, 0xFF69F0AE},
        {u"灰度滤色"_s, color, 0xFF9E9E9E},
    };
    return filters;
}

QImage loadBackgroundPicture(const QString& value, qint64 filterIndex) {
    if (value.isEmpty()) return {};
    // The folder is the user's, and may hold anything under a picture's name.
    QByteArray bytes;
    try {
        bytes = readRegularFile(pathOf(value), kMaxPictureBytes);
    } catch (const FileError& error) {
        logLine(errorText(error));
        return {};
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // 5120 by 3840 gives 0.5. The 1 covers a size that the reader cannot tell before decoding, for
    // which nothing is reduced.
    const double scale = std::min(1.0, double(kLongestSide) / std::max({natural.width(), natural.height(), 1}));
    if (scale < 1) reader.setScaledSize(natural * scale);
    QImage picture = reader.read();
    if (picture.isNull()) return {};

    const BgImgFilter filter = colorsFilterList().value(filterIndex);
    if (filter.blend != BgImgFilter::Blend::none) applyFilter(picture, filter);
    // A scale of 0.5 makes 2560 pixels count as 5120 again.
    picture.setDevicePixelRatio(scale);
    return picture;
}

// Neither side of `picture` may be 0. A picture of 400 by 200 in a box of 100 by 100 gets 100 by
// 50 at (0, 25) under `contain`, and 200 by 100 at (-50, 0) under `cover`.
QRectF fitBackground(QSizeF picture, QSizeF box, qint64 fit) {
    const double byWidth = box.width() / picture.width();
    const double byHeight = box.height() / picture.height();
    QSizeF size = box;
    switch (BackgroundFit(fit)) {
    case BackgroundFit::contain: size = picture * std::min(byWidth, byHeight); break;
    case BackgroundFit::cover: size = picture * std::max(byWidth, byHeight); break;
    case BackgroundFit::fitWidth: size = picture * byWidth; break;
    case BackgroundFit::fitHeight: size = picture * byHeight; break;
    case BackgroundFit::none: size = picture; break;
    case BackgroundFit::scaleDown: size = picture * std::min({byWidth, byHeight, 1.0}); break;
    default: break;
    }
    return {QPointF(box.width() - size.width(), box.height() - size.height()) / 2, size};
}

}  // namespace qoru
