// A library with one thread-local pointer. Loaded at run time, it has no room in the threads' static blocks,
// so the dynamic linker allocates each thread's copy on first use, with malloc.

namespace {

thread_local void* slot = nullptr;

}  // namespace

extern "C" [[gnu::visibility("default")]] void** qoruThreadLocalSlot() {
    return &slot;
}
