/*
 * Writes an item's detail fields as one JSON object in a fixed key order.
 */
#include "api/detail_item.h"

#include "utils/json.h"

namespace qoru {

Json DetailItem::toJson() const {
    return {{"desc", desc},     {"tags", tags},   {"chapter", chapter},
            {"author", author}, {"cover", cover}, {"detailUrl", detailUrl}};
}

}  // namespace qoru
