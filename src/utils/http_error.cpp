/*
 * Passes the optional message through textOrNull to Error and stores the kind.
 */
#include "utils/http_error.h"

#include "utils/text.h"

namespace qoru {

HttpError::HttpError(Kind kind, const std::optional<QString>& message) : Error(textOrNull(message)), kind_(kind) {}

}  // namespace qoru
