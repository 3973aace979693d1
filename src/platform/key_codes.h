#pragma once

#include <QtCore/qnamespace.h>

#include "utils/raw_key.h"

namespace qoru {

/// A Qt key under its Windows virtual-key code, on every system, for getRawKey. Keys that no reader
/// uses get the code 0.
RawKeyEvent rawKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace qoru
