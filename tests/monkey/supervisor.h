#pragma once

#include <sys/types.h>

#include "options.h"

namespace qoru::monkey {

/// Watches the program under test from outside, in the parent process: its reports, its console, its
/// heartbeat and its end. A crash, a QML warning, an uncaught exception, a hang of the UI thread or a
/// sanitizer's report fails the run; then it prints the seed, the fault and the last inputs.
/// `reports` and `console` are the reading ends of the child's two pipes. Gives the exit code.
int supervise(const Options& options, pid_t child, int reports, int console);

}  // namespace qoru::monkey
