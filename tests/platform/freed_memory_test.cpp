#include "platform/freed_memory.h"

#include <cstdlib>
#include <thread>
#include <vector>

#include "support/testing.h"

namespace qoru {
namespace {

constexpr std::size_t kBlock = 64 << 10;  ///< Below the size that malloc maps on its own.
constexpr int kBlocks = 512;              ///< 32 MiB.
constexpr std::size_t kSmallestPage = 4096;

// What a thread that paints pages leaves: blocks freed below one that is still in use, which the allocator keeps.
TEST(FreedMemory, IsGivenBackToTheSystem) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "only glibc's allocator keeps it, and offers the call; a sanitizer's stands in for it";
#endif
    if (!residentBytes()) GTEST_SKIP() << "the system does not tell the resident size";
    void* kept = nullptr;
    std::thread([&] {
        std::vector<char*> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            auto* const block = static_cast<char*>(std::malloc(kBlock));
            for (std::size_t page = 0; page < kBlock; page += kSmallestPage)
                static_cast<volatile char*>(block)[page] = 1;
            blocks.push_back(block);
        }
        kept = blocks.back();
        blocks.pop_back();
        for (char* block : blocks) std::free(block);
    }).join();
    const qint64 freed = *residentBytes();
    releaseFreedMemory();
    EXPECT_GT(freed - *residentBytes(), qint64(kBlock * kBlocks) * 3 / 4);
    std::free(kept);
}

}  // namespace
}  // namespace qoru
