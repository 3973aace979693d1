#pragma once

#include <QString>

#include "companion/records.h"

namespace qoru::companion {

/// Loads a direction's dictionaries at its first use, and throws when they are missing. Any thread may call it.
QString convertText(const QString& text, ConvType type);

}  // namespace qoru::companion
