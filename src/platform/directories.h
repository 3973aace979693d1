#pragma once

#include <QString>

// The program's own directories, without a separator at the end. They may not exist yet.

namespace qoru {

/// For what the user would miss: the database.
QString applicationSupportDirectory();

/// For what can be fetched or made again. It is the user's own, not the machine's shared one, because
/// cached pages can hold private data.
QString temporaryDirectory();

inline constexpr QLatin1StringView kAudioCacheFolder("audioCache");
inline constexpr QLatin1StringView kShareCacheFolder("shareCache");

/// Deletes a folder of the temporary directory, if it is there. Blocks on the disk; throws FileError.
void removeTemporaryFolder(const QString& name);

/// For the copies that are handed to other programs. It is cleared as cache.
QString shareDirectory();

}  // namespace qoru
