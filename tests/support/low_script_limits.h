#pragma once

#include "api/script/script_job.h"

namespace qoru {

/// Lowers the limits of the script engines that start while it lives: by default 0.3 s of running and
/// 64 MB, the others as they are.
class LowScriptLimits {
public:
    LowScriptLimits() : LowScriptLimits({.time = std::chrono::milliseconds(300), .memory = 64 << 20}) {}
    explicit LowScriptLimits(ScriptLimits limits) : before_(std::exchange(scriptLimits(), limits)) {}
    ~LowScriptLimits() { scriptLimits() = before_; }
    LowScriptLimits(const LowScriptLimits&) = delete;
    LowScriptLimits& operator=(const LowScriptLimits&) = delete;

private:
    ScriptLimits before_;
};

}  // namespace qoru
