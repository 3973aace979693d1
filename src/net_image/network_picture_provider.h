#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "net_image/photo_item.h"
#include "net_image/picture_decoder.h"
#include "net_image/picture_decryptor.h"
#include "net_image/qoru_cache_manager.h"

namespace qoru {

struct PictureRequest {
    PhotoItem photo;
    QoruCacheManager* cacheManager = &QoruCacheManager::standard();
    /// A load fails once its hook is gone: scrambled bytes must not be cached as the picture.
    std::optional<QPointer<PictureDecryptor>> decrypt;
};

/// The one picture of a URL, shared by all its viewers: from the decoded-picture cache, else from the
/// file cache or the site, through the hook, and decoded as large as its largest viewer needs.
/// The earliest viewer decides the header fields, the cache manager and the hook. For the UI thread.
class NetworkPictureProvider : public QObject, public std::enable_shared_from_this<NetworkPictureProvider> {
    Q_OBJECT

public:
    static std::shared_ptr<NetworkPictureProvider> of(const QString& url);
    ~NetworkPictureProvider() override;

    /// Adds a viewer or gives it another box, and loads what is missing, also after a failure.
    /// With an empty box the picture is only measured.
    void want(const QObject* viewer, PictureRequest request, PictureBox box);

    /// Without viewers, work that still waits for its turn is given up.
    void release(const QObject* viewer);

    const DecodedPicture& picture() const { return picture_; }

    /// Why the last load failed, or null.
    std::exception_ptr error() const { return error_; }

    /// The fraction downloaded, or -1 when that is unknown. Nothing while no download runs or waits.
    std::optional<double> progress() const { return progress_; }

signals:
    void changed();

private:
    struct Wish {
        const QObject* viewer;
        PictureRequest request;
        PictureBox box;
    };

    explicit NetworkPictureProvider(QString url);

    QList<PictureBox> boxes() const;
    bool needsDecoding() const;
    void setProgress(std::optional<double> progress);

    QCoro::Task<> load();
    QCoro::Task<bool> loadBytes(PictureRequest request);
    QCoro::Task<> download(PictureRequest request);
    QCoro::Task<> decrypt(QByteArray file);
    QCoro::Task<> decode();

    QString url_;
    std::vector<Wish> wishes_;
    std::optional<QByteArray> bytes_;  ///< Decrypted, and kept while a larger size may be asked for.
    DecodedPicture picture_;
    std::exception_ptr error_;
    std::optional<double> progress_;
    bool loading_ = false;
};

/// The picture's natural size, without decoding its pixels. The file stays in the cache for the view
/// that shows it later. Throws when the picture cannot be loaded.
QCoro::Task<QSize> measurePicture(PictureRequest request);

/// Empties the decoded-picture cache and the files of both cache managers. Throws FileError.
QCoro::Task<> clearPictureCaches();

}  // namespace qoru
