#pragma once

#include <QImage>
#include <QList>

namespace qoru {

/// The stored fit codes.
enum class BackgroundFit : qint64 { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

/// A colour laid over the reader's background picture.
struct BgImgFilter {
    enum class Blend {
        none,
        sourceAtop,
        color,  ///< The colour's hue and saturation with the picture's luminosity.
    };

    QString name;
    Blend blend = Blend::none;
    QRgb color = 0;
};

/// The setting "novel_bgImg_filter" is an index into this.
const QList<BgImgFilter>& colorsFilterList();

/// The picture that a value of `novelBackgroundImg` names, through that filter, or through none for an index
/// outside the list. Null when there is none or it cannot be read. It blocks, so it belongs on the thread pool.
/// A very large picture is reduced; its device-independent size stays its natural one.
QImage loadBackgroundPicture(const QString& value, qint64 filterIndex);

/// Where a picture is drawn, centred in a box, under a stored fit code. An unknown code stretches it.
QRectF fitBackground(QSizeF picture, QSizeF box, qint64 fit);

}  // namespace qoru
