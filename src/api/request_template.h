#pragma once

#include <QList>

#include "utils/json.h"

namespace qoru {

/// Pairs of a name, such as "$host", and what stands in for it.
using Placeholders = QList<std::pair<QString, QString>>;

/// The request spec that a rule's URL text stands for: the text with its placeholders filled, decoded
/// when it is in braces. Inside the strings of such a JSON spec, values are filled in escaped.
/// Throws FormatError when the braces hold no JSON.
Json requestSpecOf(const QString& urlText, const Placeholders& placeholders, bool trimmed);

}  // namespace qoru
