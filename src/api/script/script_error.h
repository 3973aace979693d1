#pragma once

#include "utils/error.h"

namespace qoru {

/// What a script threw, followed by its stack.
class ScriptError : public Error {
    using Error::Error;
};

/// A script that ran too long or took too much memory. Its engine has ended, and the text names the rule,
/// the step and the limit.
class ScriptLimitError : public Error {
    using Error::Error;
};

}  // namespace qoru
