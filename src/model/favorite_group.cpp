/*
 * Leaves both directions of the JSON conversion to the shared record helpers.
 */
#include "model/favorite_group.h"

#include "model/record_json.h"

namespace qoru {

FavoriteGroupModel FavoriteGroupModel::fromJson(const Json& json) {
    return plainRecordFromJson<FavoriteGroupModel>(json, "分组");
}

Json FavoriteGroupModel::toJson() const {
    return recordJson(*this);
}

}  // namespace qoru
