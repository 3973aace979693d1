#pragma once

#include <QCoro/QCoroTask>

#include "utils/json.h"

namespace qoru {

/// What runs the "@js:" steps of a rule.
class ScriptEvaluator {
public:
    virtual ~ScriptEvaluator() = default;

    /// The value of `code`, null when it has none. Anonymous code runs as the body of an asynchronous
    /// function, other code as a global script. `step` names the script in messages, such as
    /// "searchRule.name". Throws when the script fails.
    virtual QCoro::Task<Json> evaluate(QString code, bool anonymous = true, QString step = {}) = 0;
};

}  // namespace qoru
