/*
 * Joins the download queue to the files on disk. A download waits for a lane, fetches into memory,
 * gives the lane back and only then writes the file, so slow disks do not hold up the network.
 * Disk work goes to the thread pool in jobs that own copies of what they use.
 */
#include "net_image/qoru_cache_manager.h"

#include "api/http/companion_http_client.h"
#include "api/http/http_client.h"
#include "net_image/picture_decoder.h"
#include "utils/http_error.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr int kConcurrentDownloads = 10;
constexpr int kMaxCoverFiles = 200;
constexpr int kMaxStandardFiles = 1000;

constexpr int kStatusOk = 200;
constexpr int kStatusAccepted = 202;

// The photo is taken by value because a coroutine's reference parameters may dangle once it has
// suspended.
QCoro::Task<QByteArray> fetch(PhotoItem photo, StreamedResponse::Progress onProgress) {
    PlainRequest request{photo.url, photo.headers.value_or(HeaderFields())};
    if (!request.headers.value(u"user-agent")) request.headers.set(u"User-Agent"_s, kDefaultUserAgent);
    const auto followingRedirects = CompanionHttpClient::create(true);
    auto response = co_await followingRedirects.send(request);
    if (response.statusCode() != kStatusOk && response.statusCode() != kStatusAccepted) {
        throw HttpError(HttpError::Kind::badResponse, u"HTTP %1"_s.arg(response.statusCode()));
    }

    QByteArray bytes;
    while (true) {
        // Checks the announced length as well as what has arrived: a response announcing 200 MiB
        // is refused before its first chunk, and one without a length as soon as it has grown past
        // the limit.
        if (std::max<qint64>(bytes.size(), response.contentLength().value_or(0)) > kMaxPictureBytes) {
            throw PictureTooLargeError();
        }
        const auto chunk = co_await response.read();
        if (!chunk) co_return bytes;
        bytes += *chunk;
        onProgress(bytes.size(), response.contentLength());
    }
}

}  // namespace

QoruCacheManager& QoruCacheManager::covers() {
    // Created on first use and shared from then on, so that all callers queue for the same lanes.
    static QoruCacheManager manager({u"qoruImageCached"_s, kMaxCoverFiles});
    return manager;
}

QoruCacheManager& QoruCacheManager::standard() {
    static QoruCacheManager manager({u"pictureCache"_s, kMaxStandardFiles});
    return manager;
}

QoruCacheManager::QoruCacheManager(PictureFiles files) : files_(std::move(files)), downloads_(kConcurrentDownloads) {}

QCoro::Task<std::optional<PictureFiles::File>> QoruCacheManager::cachedFile(const QString& url) const {
    // The URL is copied into the job, as the caller's string may be gone by the time the pool runs
    // it.
    return runInPool([files = files_, url] { return files.read(url); });
}

QCoro::Task<std::optional<QByteArray>> QoruCacheManager::downloadFile(PhotoItem photo, Observer observer) {
    auto lane = co_await downloads_.enter();
    // Asked after the wait, not before it, so a picture scrolled past while queued costs no
    // request.
    if (!observer.isWanted()) co_return std::nullopt;
    const QByteArray bytes = co_await fetch(photo, observer.onProgress);
    lane.reset();

    const auto keep = [files = files_, url = photo.url, bytes] { files.write(url, bytes); };
    try {
        co_await runInPool(keep);
    } catch (const FileError& error) {
        logLine(u"picture not cached: "_s + errorText(error));
    }
    co_return bytes;
}

QCoro::Task<> QoruCacheManager::removeFile(const QString& url) const {
    return runInPool([files = files_, url] { files.remove(url); });
}

QCoro::Task<> QoruCacheManager::emptyCache() const {
    return runInPool([files = files_] { files.clear(); });
}

}  // namespace qoru
