#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "api/http/header_fields.h"

namespace qoru {

/// A picture string, parsed: an address, and the header fields that its request must carry.
struct PhotoItem {
    QString url;
    std::optional<HeaderFields> headers;

    /// The text is the address, optionally followed by a comma and a JSON object. Throws FormatError
    /// when what follows the first ",{" is not one.
    static PhotoItem parse(const QString& text);

    /// Whether the address holds the picture itself, after ";base64,".
    bool isInline() const;

    /// Whether the address is the resource path of a picture that is built into the program.
    bool isAsset() const { return url.startsWith(u":/assets/"); }

    /// Throws FormatError when the data is not Base64.
    QByteArray inlineBytes() const;

    bool operator==(const PhotoItem&) const = default;
};

}  // namespace qoru
