#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace qoru {

/// The folder of the novel reader's background pictures, ending with a separator.
QString novelBackgroundDir();

/// The folder of the user's font files, ending with a separator.
QString fontDir();

/// Above the largest font collections, which hold every weight of a CJK family.
inline constexpr qint64 kMaxFontFileBytes = 128 << 20;

/// Makes a file of the font folder a font family under the file's own name, extension included.
/// False when it is missing or no font, and for a name without "." (a family the system knows).
QCoro::Task<bool> loadFontFile(QString name);

}  // namespace qoru
