#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

#include "net_image/photo_item.h"
#include "net_image/picture_files.h"
#include "utils/lanes.h"

namespace qoru {

/// Downloads picture files, ten at a time, and keeps them on disk. For the UI thread.
class QoruCacheManager {
public:
    /// Whoever a download is for.
    struct Observer {
        /// Asked when the download's turn has come.
        std::function<bool()> isWanted;
        std::function<void(qint64 received, std::optional<qint64> total)> onProgress;
    };

    /// For the shared cover and picture views.
    static QoruCacheManager& covers();

    /// For everything else. It is apart so that reading a comic does not push the shelf's covers out.
    static QoruCacheManager& standard();

    QCoro::Task<std::optional<PictureFiles::File>> cachedFile(const QString& url) const;

    /// Downloads the file and keeps it; nothing when it was no longer wanted. A download that has begun runs
    /// to its end. A picture whose header fields name no user agent goes with the default one of the rules'
    /// requests. Throws HttpError or PictureTooLargeError; a full disk is no failure.
    QCoro::Task<std::optional<QByteArray>> downloadFile(PhotoItem photo, Observer observer);

    QCoro::Task<> removeFile(const QString& url) const;

    /// Throws FileError.
    QCoro::Task<> emptyCache() const;

private:
    explicit QoruCacheManager(PictureFiles files);

    PictureFiles files_;
    Lanes downloads_;
};

}  // namespace qoru
