#pragma once

#include "model/more_keys.h"
#include "utils/json.h"

namespace qoru {

/// An object of each filter's key and its chosen value, in order. Throws TypeError for a filter without a key.
Json filterMap(const ListFilters& filters);

/// The filter map of a `moreKeys` text, with the first choice of each filter. Empty when the text is
/// not in braces or names no filters. Throws when it is malformed.
Json convertFilters(const QString& moreKeys);

/// The statement that hands a filter map to APIFromRule::search.
QString filterScript(const Json& filterMap);

}  // namespace qoru
