// A program that ends while one of its threads runs on, a thread whose copy of a loaded library's
// thread-local slot starts 16 bytes past a page boundary: the leak checker scans that thread's locals as the
// program exits. Arguments: the library, then "leak" to lose a block that the checker must report.
// Exits with 3 when no thread's copy started there.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string_view>
#include <thread>

namespace {

constexpr int kAttempts = 10000;
constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kPastThePage = 16;
constexpr std::size_t kLostBytes = 64;

void* volatile lost = nullptr;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    void* const library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    using Slot = void** (*)();
    const auto slot = reinterpret_cast<Slot>(dlsym(library, "qoruThreadLocalSlot"));

    bool found = false;
    for (int attempt = 0; attempt < kAttempts && !found; ++attempt) {
        std::promise<bool> startsThere;
        std::future<bool> answer = startsThere.get_future();
        std::thread([slot, startsThere = std::move(startsThere)]() mutable {
            const bool there = reinterpret_cast<std::uintptr_t>(slot()) % kPage == kPastThePage;
            startsThere.set_value(there);
            if (!there) return;
            for (;;) pause();  // Until the program ends.
        }).detach();
        found = answer.get();
    }
    if (!found) {
        std::fprintf(stderr, "no thread's slot started %d bytes past a page\n", int(kPastThePage));
        return 3;
    }
    if (argc > 2 && std::string_view(argv[2]) == "leak") {
        lost = std::malloc(kLostBytes);
        lost = nullptr;
    }
    return 0;
}
