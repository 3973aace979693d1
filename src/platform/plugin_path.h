#pragma once

#include <QString>

namespace qoru {

/// The file of one of our libraries that are loaded at run time, by its target's name
/// ("qoru_companion"). It lies beside the program, or in lib/qoru of the prefix that the program is
/// installed in; tests and benchmarks find the one in their build tree. Throws FileError when it is missing.
QString pluginPath(const QString& name);

}  // namespace qoru
