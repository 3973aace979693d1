// What the sanitizers need in tests that reach the desktop's speech service: libspeechd's frames can be
// named only when stacks are unwound without frame pointers, which the C library does not keep. That is
// slow, so only these programs do it. See tests/sanitizers/leaks.supp.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
// NOLINTEND(bugprone-reserved-identifier)
