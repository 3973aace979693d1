/*
 * Pins down how key events become the reader's own keys, or no key at all. Events are made from Qt
 * key codes, with and without the keypad flag, and also by hand with the code set of a named
 * system.
 */
#include "utils/raw_key.h"

#include "platform/key_codes.h"
#include "support/testing.h"

namespace qoru {
namespace {

using enum RawKeyboardKey;

TEST(RawKey, QtKeysReachTheReaders) {
    const struct {
        int key;
        std::optional<RawKeyboardKey> expected;
    } cases[] = {
        {Qt::Key_Return, enter}, {Qt::Key_Enter, enter}, {Qt::Key_Escape, esc},  {Qt::Key_Space, space},
        {Qt::Key_Left, left},    {Qt::Key_Up, top},      {Qt::Key_Right, right}, {Qt::Key_Down, bottom},
        {Qt::Key_Equal, inc},    {Qt::Key_Plus, inc},    {Qt::Key_Minus, dec},   {Qt::Key_Home, {}},
        {Qt::Key_Percent, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getRawKey(rawKeyEvent(c.key, Qt::NoModifier)), c.expected) << c.key;
        EXPECT_EQ(getRawKey(rawKeyEvent(c.key, Qt::KeypadModifier)), c.expected) << c.key;
    }
}

TEST(RawKey, ACodeMeansWhatItsSystemSays) {
    using enum RawKeyEvent::Codes;
    // The same number means different keys: 36 is enter on macOS but nothing on Windows.
    EXPECT_EQ(getRawKey({windows, 36}), std::nullopt);
    EXPECT_EQ(getRawKey({macOs, 36}), enter);
    EXPECT_EQ(getRawKey({android, 126}), playOrPause);
    // With a key code of 0 the third number decides: 208 is playNext, 207 is nothing.
    EXPECT_EQ(getRawKey({android, 0, 208}), playNext);
    EXPECT_EQ(getRawKey({android, 0, 207}), std::nullopt);
}

}  // namespace
}  // namespace qoru
