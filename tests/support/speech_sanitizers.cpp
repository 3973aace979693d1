// What the address sanitizer needs in tests that reach the desktop's speech service. libspeechd looks each
// name up in the service's list of voices with strstr, and the sanitizer's strstr measures the whole rest of
// that long list on every call, so reading it would take minutes; the C library's own strstr is used
// instead. See tests/sanitizers/leaks.supp for what libspeechd keeps.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() {
    return "intercept_strstr=0";
}
// NOLINTEND(bugprone-reserved-identifier)
