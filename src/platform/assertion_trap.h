#pragma once

#include <QtGlobal>

#include <csetjmp>

namespace qoru {

/// Distributions build C libraries with their assertions on, and in some of them bad input trips one.
/// While a trap lives, a failed `assert` on its thread jumps to `escape` instead of ending the program.
/// Only for calls that own nothing which the jump would leak. It does nothing without the GNU C library.
class AssertionTrap {
public:
    explicit AssertionTrap(std::jmp_buf& escape);
    ~AssertionTrap();
    Q_DISABLE_COPY_MOVE(AssertionTrap)
};

}  // namespace qoru
