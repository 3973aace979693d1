/*
 * Supplies picture benchmarks with a generated page and a check that the pictures in a view have
 * loaded.
 */
#pragma once

#include <QRandomGenerator>

#include <algorithm>

#include "net_image/picture_item.h"
#include "support/sample_pictures.h"

namespace qoru::bench {

inline constexpr QSize kPageSize(1200, 1800);

/// Blotches, which compress about as well as a drawing does.
inline QByteArray comicPage() {
    // The noise is 100 x 150 pixels, so scaling blurs each into a blotch about 12 pixels wide.
    QImage noise(kPageSize / 12, QImage::Format_RGB32);
    // The fixed seed gives the same picture in every run. A pixel takes four bytes, hence the
    // division.
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(noise.bits()), noise.sizeInBytes() / 4);
    return encodedPicture(noise.scaled(kPageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "jpeg");
}

// Searches the tree below the item and stops at a picture. A tree without pictures counts as
// ready.
inline bool allPicturesReady(const QQuickItem* item) {
    if (const auto* picture = qobject_cast<const PictureItem*>(item)) return picture->status() == PictureItem::Ready;
    return std::ranges::all_of(item->childItems(), allPicturesReady);
}

}  // namespace qoru::bench
