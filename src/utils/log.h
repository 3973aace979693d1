#pragma once

#include <QString>

namespace qoru {

/// Writes a diagnostic line to the console, in the logging category "qoru". Any thread may call it.
void logLine(const QString& line);

}  // namespace qoru
