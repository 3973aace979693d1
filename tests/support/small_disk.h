#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace qoru {

/// Runs `work` in a child process in which `folder` is a file system of its own with room for `bytes`,
/// so that what it writes there meets a full disk for real. Gives what `work` returns, or the text of
/// what it threw. Nothing when this machine lets no process mount one: neither a private mount
/// namespace nor a user namespace is allowed.
///
/// The child has only the thread that forked it, so `work` must not wait for other threads.
std::optional<QString> onSmallDisk(const QString& folder, qint64 bytes, const std::function<QString()>& work);

}  // namespace qoru
