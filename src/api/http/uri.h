#pragma once

#include <QString>

#include <optional>

// URLs as rules and pages write them. Not QUrl: one stray "%" makes it escape every other escape a
// second time, which ruins a GBK keyword that stands beside it.

namespace qoru {

/// The URI in ASCII: what it cannot hold is percent-encoded as UTF-8, while escapes that are there
/// stay as they are; scheme and host are in lower case, a default port and dot segments are gone.
/// Nothing when the scheme, the host or the port is malformed.
std::optional<QString> normalizeUri(const QString& uri);

/// RFC 3986 reference resolution, with the result normalised; nothing when either side is malformed.
std::optional<QString> resolveUri(const QString& base, const QString& reference);

}  // namespace qoru
