#pragma once

#include <cstddef>

namespace qoru {

class ParseBudget;

/// The memory of parsed pages. Touching fresh memory costs half as much as parsing does, so blocks of the
/// usual size are kept for the next page, up to what a page of half a megabyte needs. Any thread may use it.
struct SpareMemory {
    /// What pugixml asks for as a tree grows.
    static constexpr size_t kUsualSize = 32768;

    /// Throws std::bad_alloc. Null while the budget of this thread is spent.
    static void* allocate(size_t size);
    static void release(void* block);

    /// While it lives, what this thread allocates is taken from `budget`.
    class Budgeted {
    public:
        explicit Budgeted(ParseBudget& budget);
        ~Budgeted();
        Budgeted(const Budgeted&) = delete;
        Budgeted& operator=(const Budgeted&) = delete;

        /// Whether an allocation was refused.
        bool overspent() const;
    };
};

}  // namespace qoru
