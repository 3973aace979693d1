/*
 * Supplies pugixml with memory and keeps released blocks of the usual size in a linked list that
 * threads share under a mutex. The budget and its overspent flag belong to one thread, so they
 * need no lock.
 */
#include "api/analyzer/html/spare_memory.h"

#include <pugixml.hpp>

#include <mutex>

#include "utils/parse_budget.h"

namespace qoru {
namespace {

// 12 MiB / 32 KiB = 384 blocks.
constexpr size_t kMaxSpares = (12 << 20) / SpareMemory::kUsualSize;

/// Stands before each block.
struct alignas(std::max_align_t) Header {
    // release() gets only a pointer, so it learns the size from here.
    size_t size;
    Header* nextSpare;
};

std::mutex mutex;
Header* firstSpare = nullptr;
size_t spareCount = 0;

thread_local ParseBudget* threadBudget = nullptr;
thread_local bool threadOverspent = false;

// Before main, because pugixml must release every block the way it allocated it.
[[maybe_unused]] const bool usedForTrees =
    (pugi::set_memory_management_functions(SpareMemory::allocate, SpareMemory::release), true);

}  // namespace

void* SpareMemory::allocate(size_t size) {
    // Charges the header too, and a reused block as much as a fresh one.
    if (threadBudget && !threadBudget->take(qint64(size + sizeof(Header)))) {
        threadOverspent = true;
        return nullptr;
    }
    if (size == kUsualSize) {
        const std::scoped_lock lock(mutex);
        if (Header* spare = firstSpare) {
            firstSpare = spare->nextSpare;
            --spareCount;
            // The caller's memory starts right behind the header.
            return spare + 1;
        }
    }
    return new (::operator new(sizeof(Header) + size)) Header{size, nullptr} + 1;
}

void SpareMemory::release(void* block) {
    Header* header = static_cast<Header*>(block) - 1;
    if (header->size == kUsualSize) {
        const std::scoped_lock lock(mutex);
        if (spareCount < kMaxSpares) {
            header->nextSpare = firstSpare;
            firstSpare = header;
            ++spareCount;
            return;
        }
    }
    ::operator delete(header);
}

// Use one at a time per thread: the destructor clears the budget and does not bring back an
// earlier one.
SpareMemory::Budgeted::Budgeted(ParseBudget& budget) {
    threadBudget = &budget;
    threadOverspent = false;
}

SpareMemory::Budgeted::~Budgeted() {
    threadBudget = nullptr;
}

bool SpareMemory::Budgeted::overspent() const {
    return threadOverspent;
}

}  // namespace qoru
