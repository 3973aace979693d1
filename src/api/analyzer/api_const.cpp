/*
 * Builds its one pattern on first use and shares it afterwards.
 */
#include "api/analyzer/api_const.h"

#include "utils/text.h"

namespace qoru {

const RegExp& APIConst::largeSpaceRegExp() {
    static const RegExp pattern(uR"(\n+\s*|\s{2,})"_s);
    return pattern;
}

}  // namespace qoru
