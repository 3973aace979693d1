#pragma once

#include "utils/async.h"

namespace qoru {

/// The one thread on which chapters are paginated and pages painted ahead of need. Qt opens fonts and
/// keeps glyphs for each thread anew, which the changing threads of the shared pool would do over and over.
QThreadPool& textThread();

/// Once the work queued there so far is done, gives back to the system the memory that the allocator keeps
/// freed, if the resident size has grown by some megabytes since it last did. Painted pages are freed there,
/// and with a chapter's layouts they would otherwise stay resident as free space.
void releaseFreedMemoryThere();

/// Runs `work` there and hands its result, or its exception, back to the UI thread.
template <typename Work>
auto runOnTextThread(Work work) {
    const Completer<std::invoke_result_t<Work&>> done;
    startIn(textThread(), [done, work = std::move(work)] { done.completeWith(work); });
    return done.take();
}

}  // namespace qoru
