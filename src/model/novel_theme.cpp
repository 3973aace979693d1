/*
 * Writes a stored theme as JSON by walking its property list, leaving out absent fields.
 */
#include "model/novel_theme.h"

#include "model/record_json.h"

namespace qoru {

Json NovelTheme::toJson() const {
    return recordJson(*this);
}

}  // namespace qoru
