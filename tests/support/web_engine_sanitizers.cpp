// What the sanitizers are to overlook in tests that start the browser engine: it deletes objects with the
// wrong size, and keeps its globals and its font configuration until the process ends.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore\nleak:libfontconfig\n";
}
// NOLINTEND(bugprone-reserved-identifier)
