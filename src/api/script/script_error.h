#pragma once

#include "utils/error.h"

namespace qoru {

/// What a script threw, followed by its stack.
class ScriptError : public Error {
    using Error::Error;
};

/// A script that ran too long or took too much memory. Its engine has ended, and the text names the rule,
/// the step and the limit.
class ScriptLimitError : public RuleLimitError {
    using RuleLimitError::RuleLimitError;
};

/// A script that met the bound on the memory of all engines together, which others may have filled: the
/// same script may well fit later.
class SharedScriptLimitError : public ScriptLimitError {
    using ScriptLimitError::ScriptLimitError;
};

}  // namespace qoru
