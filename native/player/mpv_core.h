#pragma once

#include <mpv/client.h>

#include <memory>

#include "player/player_plugin.h"

namespace qoru {

/// Destroying one waits until it has closed its connections.
using MpvCore = std::unique_ptr<mpv_handle, decltype(&mpv_terminate_destroy)>;

/// A paused core that is set up for the request and has not loaded it yet. It reads no configuration,
/// runs no script and follows no reference to a local file. Throws std::runtime_error.
MpvCore createCore(const StreamRequest& request);

/// Throws std::runtime_error for a failure's status.
void checkStatus(int status);

}  // namespace qoru
