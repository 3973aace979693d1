#pragma once

#include <QString>

namespace qoru {

/// Writes a diagnostic line to the console, in the logging category "qoru". Any thread may call it.
/// Lines quote request specs and picture strings, so the values of cookies and credentials are masked.
void logLine(const QString& line);

}  // namespace qoru
