#pragma once

#include <chrono>

#include "utils/async.h"
#include "utils/json.h"

namespace qoru {

/// A script on its way to the engine's thread.
struct ScriptJob {
    enum class Kind {
        anonymous,  ///< The body of an asynchronous function whose parameters are `variables`.
        global,
        setup,  ///< Global, and its value is of no interest.
    };

    QString code;
    Kind kind = Kind::anonymous;
    Json variables = Json::object();
    QString step;  ///< What the script is to the rule, such as "searchRule.name", for messages; may be empty.
    Completer<Json> outcome;
};

/// What scripts may spend, well above what heavy real scripts take: turning the bytes of a 10 MB
/// picture takes 3 s and under 512 MB, and cheerio takes 8 s and under 192 MB for a page of 2 MB.
struct ScriptLimits {
    /// Of running, for each evaluation, from its start to its end. Waiting for the host does not count.
    std::chrono::milliseconds time{30'000};
    /// Of each evaluation from its start to its end, waits for the host and for promises included. A script
    /// that signs in and fetches a token waits for two or three requests, each of which the HTTP client
    /// gives up after 10 s of silence.
    std::chrono::milliseconds wholeTime{60'000};
    /// For the engine with all its scripts.
    size_t memory = size_t{1} << 30;
    /// For all engines together: six covers of a list decrypt at once, and global search runs an engine for
    /// each of its lanes.
    size_t allEngines = size_t{3} << 29;
};

/// Read when an engine starts. Tests lower them.
ScriptLimits& scriptLimits();

}  // namespace qoru
