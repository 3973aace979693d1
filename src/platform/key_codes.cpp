/*
 * Translates Qt keys to virtual-key codes through one switch, where the keypad modifier matters
 * only for plus and minus.
 */
#include "platform/key_codes.h"

namespace qoru {
namespace {

enum VirtualKey {
    vkNone = 0,
    vkReturn = 13,
    vkEscape = 27,
    vkSpace = 32,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkAdd = 107,
    vkSubtract = 109,
    vkPlus = 187,
    vkMinus = 189,
};

/// A virtual key is the key itself, so its shifted and its plain character share one code.
VirtualKey virtualKey(int qtKey, bool onKeypad) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Plus:
    // Plus and equals are one key on the main block, so both give 187 there and 107 with the
    // keypad modifier.
    case Qt::Key_Equal: return onKeypad ? vkAdd : vkPlus;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return onKeypad ? vkSubtract : vkMinus;
    default: return vkNone;
    }
}

}  // namespace

// For example, Key_Underscore gives 189, or 109 with the keypad modifier, while Key_Enter gives 13
// either way.
RawKeyEvent rawKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers) {
    return {RawKeyEvent::Codes::windows, virtualKey(qtKey, modifiers.testFlag(Qt::KeypadModifier))};
}

}  // namespace qoru
