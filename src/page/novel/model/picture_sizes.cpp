/*
 * Finds the sizes of a chapter's pictures, from a cache shared by all books or by loading them.
 * Each use renews an entry's time, and a trim after each chapter drops the entries left unused.
 * Pictures without a size are left out of the result.
 */
#include "page/novel/model/picture_sizes.h"

#include "net_image/network_picture_provider.h"
#include "page/novel/layout/chapter_text.h"
#include "utils/clock.h"

namespace qoru {
namespace {

constexpr qsizetype kSizesKeptWhateverTheirAge = 10240;
constexpr std::chrono::milliseconds kUnusedSizeKeptFor = std::chrono::hours(1);

struct ImgSize {
    QSize size;
    qint64 lastUseTime = 0;
};

QHash<QString, ImgSize>& imgInfoCache() {
    static QHash<QString, ImgSize> cache;
    return cache;
}

/// Empty when the picture cannot be loaded.
QCoro::Task<QSize> updateImageSizeInfo(PictureLine picture) {
    // An address not in the cache gives a default `QSize`, which counts as empty and so is
    // measured.
    QSize size = imgInfoCache().value(picture.url).size;
    try {
        if (size.isEmpty()) {
            const PictureRequest request{PhotoItem::parse(picture.source), &QoruCacheManager::covers()};
            size = co_await measurePicture(request);
        }
        imgInfoCache().insert(picture.url, {size, nowMilliseconds()});
    } catch (const std::exception&) {
        // The page shows that the picture is missing.
    }
    co_return size;
}

void trimCache() {
    // Age matters only above this count, so the cache can stay larger while its entries are
    // recent.
    if (imgInfoCache().size() <= kSizesKeptWhateverTheirAge) return;
    const qint64 oldest = nowMilliseconds() - kUnusedSizeKeptFor.count();
    imgInfoCache().removeIf([oldest](QHash<QString, ImgSize>::iterator entry) { return entry->lastUseTime < oldest; });
}

}  // namespace

QCoro::Task<QHash<QString, QSize>> measurePictures(QStringList paragraphs, QString host) {
    std::vector<std::pair<QString, QCoro::Task<QSize>>> measurements;
    for (const QString& paragraph : std::as_const(paragraphs)) {
        const auto picture = PictureLine::parse(paragraph, host);
        // A `QCoro::Task` starts when it is called, so the pictures are loading side by side
        // before the first is awaited below.
        if (picture) measurements.emplace_back(picture->url, updateImageSizeInfo(*picture));
    }
    QHash<QString, QSize> sizes;
    for (auto& measurement : measurements) {
        const QSize size = co_await std::move(measurement.second);
        if (!size.isEmpty()) sizes.insert(measurement.first, size);
    }
    trimCache();
    co_return sizes;
}

}  // namespace qoru
