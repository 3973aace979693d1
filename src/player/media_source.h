#pragma once

#include <QString>

#include "api/http/header_fields.h"

namespace qoru {

/// A video or audio string, parsed: what to play, and the header fields that its requests must carry.
struct MediaSource {
    QString url;
    HeaderFields headers;
    QString audioUrl;  ///< A separate audio track; empty for none.

    /// The text is a picture string, optionally followed by "@@" and the address of the audio track.
    /// Throws FormatError for malformed header fields, and for an address that is not on the network.
    static MediaSource parse(const QString& text);

    bool operator==(const MediaSource&) const = default;
};

}  // namespace qoru
