/*
 * Translates a system's key numbers into the readers' keys. The event's numbering picks one table,
 * which is searched row by row, and a number without a row gives nothing.
 */
#include "utils/raw_key.h"

#include <algorithm>
#include <span>

namespace qoru {
namespace {

using enum RawKeyboardKey;

struct Binding {
    int keyCode;
    RawKeyboardKey key;
};

// Several numbers may share a key, as 107 and 187 do for inc.
constexpr Binding kWindowsKeys[] = {
    {13, enter},  {27, esc},  {32, space}, {37, left}, {38, top},  {39, right},
    {40, bottom}, {107, inc}, {187, inc},  {109, dec}, {189, dec},
};

// Numbers mean something only within their own table: 27 is dec here but esc in the Windows table.
constexpr Binding kMacOsKeys[] = {
    {36, enter}, {53, esc}, {49, space}, {123, left}, {126, top}, {124, right}, {125, bottom}, {24, inc}, {27, dec},
};

constexpr Binding kAndroidKeys[] = {
    {66, enter},        {53, esc},      {62, space},    {21, left},     {19, top},  {22, right},
    {20, bottom},       {59, inc},      {69, dec},      {23, center},   {82, menu}, {85, playOrPause},
    {126, playOrPause}, {87, playNext}, {88, playBack}, {89, playBack},
};

/// The fast-forward button of remote controls that report no key code for it.
constexpr int kAndroidFastForwardScanCode = 208;

std::optional<RawKeyboardKey> lookUp(std::span<const Binding> table, int keyCode) {
    const auto found = std::find_if(table.begin(), table.end(), [&](Binding row) { return row.keyCode == keyCode; });
    return found == table.end() ? std::nullopt : std::optional(found->key);
}

}  // namespace

std::optional<RawKeyboardKey> getRawKey(const RawKeyEvent& event) {
    switch (event.codes) {
    case RawKeyEvent::Codes::windows: return lookUp(kWindowsKeys, event.keyCode);
    case RawKeyEvent::Codes::macOs: return lookUp(kMacOsKeys, event.keyCode);
    case RawKeyEvent::Codes::android:
        // The table has no row for 0, so this has to come before the lookup. The scan code counts
        // only when the key code is 0.
        if (event.keyCode == 0 && event.scanCode == kAndroidFastForwardScanCode) return playNext;
        return lookUp(kAndroidKeys, event.keyCode);
    }
    // Reached only when codes holds none of the three enumerators.
    return std::nullopt;
}

}  // namespace qoru
