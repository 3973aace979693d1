/*
 * Trims the C library's heap and reads the process's resident size from procfs.
 */
#include "platform/freed_memory.h"

#include <unistd.h>

#include <cstdlib>  // Defines __GLIBC__ where it is glibc.
#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qoru {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::optional<qint64> residentBytes() {
    qint64 size = 0;
    qint64 residentPages = 0;
    // Both figures count pages: 1000 resident pages of 4096 bytes give 4096000.
    if (!(std::ifstream("/proc/self/statm") >> size >> residentPages)) return std::nullopt;
    return residentPages * sysconf(_SC_PAGESIZE);
}

}  // namespace qoru
