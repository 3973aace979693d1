#pragma once

#include "api/script/script_job.h"

namespace qoru {

/// Lowers the limits of the script engines that start while it lives: 0.3 s and 64 MB.
class LowScriptLimits {
public:
    LowScriptLimits()
        : before_(std::exchange(scriptLimits(), {.time = std::chrono::milliseconds(300), .memory = 64 << 20})) {}
    ~LowScriptLimits() { scriptLimits() = before_; }
    LowScriptLimits(const LowScriptLimits&) = delete;
    LowScriptLimits& operator=(const LowScriptLimits&) = delete;

private:
    ScriptLimits before_;
};

}  // namespace qoru
