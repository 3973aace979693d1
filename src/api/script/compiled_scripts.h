#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qoru {

/// The bytecode that the build made of "script_prelude" or of a library, named by its global.
/// Empty for any other name.
std::span<const uint8_t> compiledScript(std::string_view name);

}  // namespace qoru
