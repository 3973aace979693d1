#pragma once

#include <QCoro/QCoroTask>

#include "model/site_rule.h"
#include "utils/json.h"

// What scripts ask of the program through `tools` and `console`. For the UI thread.

namespace qoru {

/// Runs a list of a command's name and its arguments. Fails with TypeError for an argument of the wrong
/// kind, and with whatever the command fails with.
QCoro::Task<Json> runHostCommand(Json message, SiteRule siteRule);

/// Records a list of a level ("log", "warn" or "error") and the values to print.
void printToDebugLog(const Json& message);

}  // namespace qoru
