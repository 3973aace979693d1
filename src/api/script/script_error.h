#pragma once

#include "utils/error.h"

namespace qoru {

/// What a script threw, followed by its stack.
class ScriptError : public Error {
    using Error::Error;
};

}  // namespace qoru
