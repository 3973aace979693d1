/*
 * Finds the sample files and answers requests with them, reading the file anew for each answer.
 */
#include "support/media/sample_media.h"

#include "utils/files.h"
#include "utils/text.h"

namespace qoru::sample {

QString mediaPath(Media media) {
    // In the order of Media, whose value is the index: upright is 3 and gives "upright.mp4".
    constexpr const char* kFiles[] = {"tune.mp3", "film.mp4", "halves.mp4", "upright.mp4", "segment.ts"};
    return QString::fromUtf8(QORU_SAMPLE_MEDIA "/") + QLatin1StringView(kFiles[int(media)]);
}

SiteReply mediaReply(const SiteRequest& request, Media media) {
    return SiteReply::file(request, readFile(mediaPath(media)), "application/octet-stream");
}

QString serveMedia(TestSite& site, const QString& path, Media media) {
    site.route(path, [media](const SiteRequest& request) { return mediaReply(request, media); });
    return site.url(path);
}

}  // namespace qoru::sample
