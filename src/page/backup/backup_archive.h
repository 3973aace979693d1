#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The library as a ZIP archive: rules, history, favorites and search keywords. The work is done on the
// thread pool. Rules can hold cookies, so every archive is readable by its owner only.

namespace qoru {

/// Its path ends with a separator.
QString backupFolder();

/// Writes today's archive into the backup folder, in place of an earlier one of the day, and gives its
/// path. When it throws, the earlier one is as it was. What a write of the day that was killed left is removed.
QCoro::Task<QString> writeBackup();

/// Stores what the archive holds, in place of equal records, and ends with a toast that says how it went.
/// An entry with bad content does not stop the others; an archive that cannot be unpacked stops there.
QCoro::Task<> restoreBackup(QString path);

/// The path of the newest archive, a ".zip" file, in or below the backup folder, which is created when it
/// is missing. Throws FileError.
QCoro::Task<std::optional<QString>> newestBackup();

/// Copies the file into the share folder and gives that folder. Throws FileError.
QCoro::Task<QString> copyForSharing(const QString& path);

}  // namespace qoru
