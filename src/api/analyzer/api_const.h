#pragma once

#include "utils/regexp.h"

namespace qoru {

struct APIConst {
    /// Line feeds with the white space after them, or two or more white-space characters.
    static const RegExp& largeSpaceRegExp();
};

}  // namespace qoru
