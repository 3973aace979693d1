#pragma once

#include "model/search_item.h"

// What lists and pages say about an item.

namespace qoru {

/// The tag under which the item's cover flies from a list to the detail page.
QString coverHeroTag(const SearchItem& item);

/// "3章/120章" in the unit of the site type, or "未读".
QString progressText(const SearchItem& item);

/// The authors and then the tags, between " · ".
QString authorsAndTags(const SearchItem& item);

}  // namespace qoru
