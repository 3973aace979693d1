/*
 * Carves blocks in order from chunks that SpareMemory supplies and that the destructor hands back.
 */
#include "api/analyzer/html/arena.h"

#include <algorithm>

#include "api/analyzer/html/spare_memory.h"

namespace qoru {

Arena::~Arena() {
    for (Word* chunk : chunks_) SpareMemory::release(chunk);
}

Arena::Word* Arena::carve(size_t words) {
    // Equality is not enough, since the size takes one more word. What remains of the old chunk is
    // given up.
    if (words >= wordsLeft_) {
        wordsLeft_ = std::max(SpareMemory::kUsualSize / sizeof(Word), words + 1);
        wordsHeld_ += wordsLeft_;
        unused_ = chunks_.emplace_back(static_cast<Word*>(SpareMemory::allocate(wordsLeft_ * sizeof(Word))));
    }
    unused_->size = words;
    Word* block = unused_ + 1;
    unused_ = block + words;
    wordsLeft_ -= words + 1;
    return block;
}

}  // namespace qoru
