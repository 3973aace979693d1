#pragma once

#include <QString>

namespace qoru {

/// Rewrites a text by a specification of pieces between separators. A pattern alone removes its matches;
/// a second piece replaces them, with "$1" standing for a group; a third makes that the first match only.
/// Throws for a malformed pattern, and for a group that a match lacks.
QString replaceSmart(const QString& text, const QString& specification, QStringView separator);

}  // namespace qoru
