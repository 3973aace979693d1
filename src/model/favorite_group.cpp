#include "model/favorite_group.h"

#include "model/record_json.h"

namespace qoru {

FavoriteGroupModel FavoriteGroupModel::fromJson(const Json& json) {
    requireJsonObject(json, "分组");
    FavoriteGroupModel model;
    readPlainFields(json, model, WrongKind::throwsTypeError);
    return model;
}

Json FavoriteGroupModel::toJson() const {
    return recordJson(*this);
}

}  // namespace qoru
