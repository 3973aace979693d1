#pragma once

#include "support/test_site.h"

namespace qoru::sample {

/// Each lasts a minute.
enum class Media {
    tune,     ///< MP3.
    film,     ///< MP4: a moving test picture with the tune.
    halves,   ///< MP4 without sound: red on the left, blue on the right.
    upright,  ///< The same, marked to be turned so that red is on top.
    segment,  ///< The halves as an MPEG transport stream, for playlists.
};

inline constexpr qint64 kMediaMilliseconds = 60'000;

QString mediaPath(Media media);
SiteReply mediaReply(const SiteRequest& request, Media media);

/// Serves it at a path of the site, and gives the address.
QString serveMedia(TestSite& site, const QString& path, Media media);

}  // namespace qoru::sample
