#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace qoru {

/// Memory for many small blocks, aligned as pointers, all of which end with the arena.
/// Small blocks that are released early are used again.
class Arena {
public:
    Arena() = default;
    ~Arena();
    Q_DISABLE_COPY_MOVE(Arena)

    void* allocate(size_t bytes) {
        const size_t words = bytes / sizeof(Word) + 1;
        if (words >= released_.size() || !released_[words]) return carve(words);
        Word* block = released_[words];
        released_[words] = block->next;
        return block;
    }

    void release(void* memory) {
        auto* block = static_cast<Word*>(memory);
        if (!block || block[-1].size >= released_.size()) return;
        block->next = released_[block[-1].size];
        released_[block[-1].size] = block;
    }

    size_t bytesHeld() const { return wordsHeld_ * sizeof(Word); }

private:
    /// The word before a block holds its size; the first of a released block links it to the next.
    union Word {
        size_t size;
        Word* next;
    };

    static constexpr size_t kSmallWords = 64;

    Word* carve(size_t words);

    std::vector<Word*> chunks_;
    std::array<Word*, kSmallWords> released_{};  ///< By size in words.
    Word* unused_ = nullptr;
    size_t wordsLeft_ = 0;
    size_t wordsHeld_ = 0;
};

}  // namespace qoru
