#pragma once

namespace qoru {

/// Starts the companion library and the response cache as the program does. When they run already, it
/// puts them back to no proxy and an empty cache in the current home.
void startNetwork();

}  // namespace qoru
