#include "platform/assertion_trap.h"

namespace qoru {
namespace {

thread_local std::jmp_buf* currentEscape = nullptr;

}  // namespace

AssertionTrap::AssertionTrap(std::jmp_buf& escape) {
    currentEscape = &escape;
}

AssertionTrap::~AssertionTrap() {
    currentEscape = nullptr;
}

}  // namespace qoru

#ifdef __GLIBC__
/// What `assert` calls. The program's own definition comes before the C library's, for its libraries too.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned line, const char* function) noexcept {
    if (qoru::currentEscape) std::longjmp(*qoru::currentEscape, 1);
    qFatal("%s:%u: %s: assertion `%s' failed", file, line, function, assertion);
}
#endif
