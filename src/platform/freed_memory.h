#pragma once

#include <QtGlobal>

#include <optional>

namespace qoru {

/// Hands back to the system the memory that the allocator keeps after it was freed, so that the resident size
/// follows what is in use. glibc's malloc keeps what is freed within its arenas, and a thread that paints or
/// paginates leaves megabytes there that only this gives back. It visits the arenas in turn, each under its
/// lock, and memory that it gives back costs page faults when it is used again: so it belongs on a worker
/// thread, at a point where much has been freed. Does nothing with an allocator that offers no such call.
void releaseFreedMemory();

/// The process's resident size, where the system tells it.
std::optional<qint64> residentBytes();

}  // namespace qoru
