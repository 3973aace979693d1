#pragma once

#include <QString>

namespace qoru::monkey {

/// Cuts this process, and all that it starts, off from every network but its own loopback, and gives
/// it a /tmp of its own with the rest of the files read-only. Random input types addresses and paths
/// into any field: they reach no other host, and change no file of the machine. Folders opened before
/// stay writable through their descriptors, as "/proc/self/fd/N/".
/// Call it before any thread starts. Throws when the network cannot be cut off; gives a warning when
/// the files stay writable.
QString isolate();

}  // namespace qoru::monkey
