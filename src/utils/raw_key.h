#pragma once

#include <optional>

namespace qoru {

/// The keys that the readers react to.
enum class RawKeyboardKey {
    left,
    top,
    right,
    bottom,
    esc,
    dec,
    inc,
    enter,
    space,
    center,
    menu,
    playNext,
    playBack,
    playOrPause,
};

/// A pressed key in one system's numbering. rawKeyEvent (platform/key_codes.h) makes one of a Qt key.
struct RawKeyEvent {
    enum class Codes { windows, macOs, android };

    Codes codes = Codes::windows;
    int keyCode = 0;
    int scanCode = 0;
};

/// Nothing for a key without a meaning.
std::optional<RawKeyboardKey> getRawKey(const RawKeyEvent& event);

}  // namespace qoru
