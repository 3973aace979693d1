#include "support/thread_ends.h"

#ifdef __SANITIZE_ADDRESS__

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Qt starts its threads detached and never joins them: QThread::wait returns before the thread has freed
// what Qt and the other libraries keep for it. A thread that ends just before the process does would still
// be freeing that while the libraries clean up at exit and the leak checker looks, and it would count as
// leaked. So in tests, threads that are to start detached start joinable, and are joined once they end.

namespace qoru {
namespace {

/// How long a thread of Qt's may take to come to its end.
constexpr std::chrono::seconds kPatience{60};

struct Thread {
    void* (*routine)(void*);
    void* argument;
    bool ofQt;  ///< A QThread.
    pthread_t handle{};
    std::atomic<pid_t> id = 0;
    std::atomic<bool> ended = false;
};

std::mutex mutex;

/// Never freed: threads may start while statics are destroyed.
std::vector<Thread*>& threads() {
    static auto* const started = new std::vector<Thread*>;
    return *started;
}

void* run(void* data) {
    auto* const thread = static_cast<Thread*>(data);
    thread->id = gettid();
    // Also when the thread is cancelled or calls pthread_exit, which unwind its stack.
    struct MarkEnded {
        Thread* thread;
        ~MarkEnded() { thread->ended = true; }
    } const markEnded{thread};
    return thread->routine(thread->argument);
}

bool isRunnable(pid_t id) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", int(id));
    std::ifstream file(path);
    std::string stat;
    std::getline(file, stat);
    const std::size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'R';
}

/// A QThread that Qt has waited for runs on for a moment: from when it woke the waiter until it ends.
bool isOnItsWayOut(const Thread& thread) {
    return thread.ofQt && !thread.ended && thread.id != 0 && isRunnable(thread.id);
}

void joinEndedThreads() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        {
            const std::scoped_lock lock(mutex);
            if (std::ranges::none_of(threads(), [](const Thread* thread) { return isOnItsWayOut(*thread); })) break;
        }
        if (std::chrono::steady_clock::now() > deadline) break;
        sched_yield();
    }

    std::vector<Thread*> ended;
    {
        const std::scoped_lock lock(mutex);
        std::erase_if(threads(), [&](Thread* thread) {
            if (thread->ended) ended.push_back(thread);
            return thread->ended.load();
        });
    }
    for (Thread* const thread : ended) {
        pthread_join(thread->handle, nullptr);
        delete thread;
    }
}

/// For the threads that statics end as the process exits, such as the library's writer. Registered before
/// main, so that it runs after the others, and just before the leak checker's own.
[[maybe_unused]] const int atExit = std::atexit(joinEndedThreads);

}  // namespace

JoinEndedThreads::~JoinEndedThreads() {
    joinEndedThreads();
}

}  // namespace qoru

extern "C" int pthread_create(pthread_t* handle, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    int detached = PTHREAD_CREATE_JOINABLE;
    if (attributes) pthread_attr_getdetachstate(attributes, &detached);
    if (detached != PTHREAD_CREATE_DETACHED) return create(handle, attributes, routine, argument);

    Dl_info library{};
    const bool ofQt = dladdr(reinterpret_cast<void*>(routine), &library) != 0 && library.dli_fname &&
                      std::string_view(library.dli_fname).find("libQt6Core") != std::string_view::npos;
    auto* const thread = new qoru::Thread{routine, argument, ofQt};
    auto* const joinable = const_cast<pthread_attr_t*>(attributes);
    pthread_attr_setdetachstate(joinable, PTHREAD_CREATE_JOINABLE);
    const int result = create(&thread->handle, joinable, qoru::run, thread);
    pthread_attr_setdetachstate(joinable, PTHREAD_CREATE_DETACHED);
    if (result != 0) {
        delete thread;
        return result;
    }
    *handle = thread->handle;
    const std::scoped_lock lock(qoru::mutex);
    qoru::threads().push_back(thread);
    return 0;
}

#else

qoru::JoinEndedThreads::~JoinEndedThreads() {}  // Without the leak checker, nothing needs it.

#endif
