#include "page/novel/layout/text_thread.h"

#include <QCoreApplication>

#include "platform/freed_memory.h"

namespace qoru {
namespace {

QThreadPool* pool = nullptr;

/// Memory given back costs a page fault for every 4 KiB used again, on whichever thread uses it, the UI thread's
/// included. So it is given back only once the resident size is this much above its least since the last time.
constexpr qint64 kGrowthWorthReleasing = 8 << 20;

}  // namespace

QThreadPool& textThread() {
    if (!pool) {
        pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        // Its fonts must go before the application's font database does.
        qAddPostRoutine([] {
            pool->clear();
            delete std::exchange(pool, nullptr);
        });
    }
    return *pool;
}

void releaseFreedMemoryThere() {
    startIn(textThread(), [] {
        // Read on this thread only: the least resident since memory was last given back, or first asked to be.
        static std::optional<qint64> mark;
        const std::optional<qint64> resident = residentBytes();
        if (!resident) return;
        if (!mark || *resident < *mark) {
            mark = resident;
        } else if (*resident - *mark >= kGrowthWorthReleasing) {
            releaseFreedMemory();
            mark = residentBytes();
        }
    });
}

}  // namespace qoru
