/*
 * Counts ending cores under a mutex and lets a caller wait for zero, for two seconds at most.
 */
#include "player/ending_cores.h"

#include <condition_variable>
#include <mutex>

namespace qoru {
namespace {

constexpr std::chrono::seconds kLongestWait{2};

std::mutex mutex;
std::condition_variable changed;
int ending = 0;

void count(int change) {
    const std::scoped_lock lock(mutex);
    ending += change;
    changed.notify_all();
}

}  // namespace

std::shared_ptr<void> countEndingCore() {
    count(1);
    // A shared_ptr runs its deleter even for a null pointer.
    return {nullptr, [](void*) { count(-1); }};
}

void awaitEndingCores() {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, kLongestWait, [] { return ending == 0; });
}

}  // namespace qoru
