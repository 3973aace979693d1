#pragma once

#include <QString>

#include "utils/json.h"

namespace qoru {

/// "application/json", "text/json" or a subtype that ends in "+json", with any parameters.
bool isJsonContentType(const QString& contentType);

/// An object as a URL-encoded form in UTF-8. A list repeats its key, and a nested object's members
/// are named "key[member]".
QString encodeForm(const Json& object);

/// The body of a POST as it is sent: a text unchanged, anything else as JSON when the content type asks
/// for that, else an object as a form and any other value as its text. Nothing for null.
std::optional<QString> serializeBody(const Json& body, const QString& contentType);

}  // namespace qoru
