#pragma once

#include <memory>

// FFmpeg has one log for the whole process, and only a core that started while there was no other hears
// it. That log alone tells a broken connection from the end of a stream.

namespace qoru {

/// Counts a core as ending for as long as the result lives.
[[nodiscard]] std::shared_ptr<void> countEndingCore();

/// Blocks until no core is ending, but not for one that is stuck in a name lookup.
void awaitEndingCores();

}  // namespace qoru
