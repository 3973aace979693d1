#pragma once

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
    Completer<Json> outcome;
};

}  // namespace qoru
