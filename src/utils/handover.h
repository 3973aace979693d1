#pragma once

#include <QRunnable>
#include <QThreadPool>

// The thread sanitizer (the thread preset) sees the locks of our own code, but not those inside Qt, which is
// not built with it. Where work goes to another thread through Qt, these tell it of the order that Qt's
// locks make. Without the sanitizer they do nothing.

#ifdef __SANITIZE_THREAD__
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace qoru {

/// What this thread did before comes before what another does after `takeOver` with the same token.
inline void handOver([[maybe_unused]] void* token) {
#ifdef __SANITIZE_THREAD__
    __tsan_release(token);
#endif
}

inline void takeOver([[maybe_unused]] void* token) {
#ifdef __SANITIZE_THREAD__
    __tsan_acquire(token);
#endif
}

namespace detail {

template <typename Job>
class HandedOverJob final : public QRunnable {
public:
    explicit HandedOverJob(Job job) : job_(std::move(job)) { handOver(this); }

    void run() override {
        takeOver(this);
        job_();
    }

private:
    Job job_;
};

}  // namespace detail

/// Runs `job` on a thread of the pool, after all that this thread has done so far. Use it in place of
/// QThreadPool::start, whose lambdas the sanitizer would see cross threads unordered.
template <typename Job>
void startIn(QThreadPool& pool, Job job) {
    pool.start(new detail::HandedOverJob<Job>(std::move(job)));
}

}  // namespace qoru
