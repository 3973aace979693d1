#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <utility>

// The library as a ZIP archive: rules, history, favorites and search keywords. The work is done on the
// thread pool. Rules can hold cookies, so every archive is readable by its owner only.

namespace qoru {

/// Its path ends with a separator.
QString backupFolder();

/// What a backup wrote.
struct WrittenBackup {
    QString path;
    /// The records that could not be read and are not in the archive: how many, and of which entry.
    QList<std::pair<QString, qsizetype>> leftOut;

    /// "备份成功", or else one message that says what was left out.
    QString message() const;
};

/// Writes today's archive into the backup folder, in place of an earlier one of the day. A damaged record
/// is left out and the rest written. When it throws, the earlier archive is as it was. What a write of the
/// day that was killed left is removed.
QCoro::Task<WrittenBackup> writeBackup();

/// Stores what the archive holds, in place of equal records, and ends with one toast that says how it went:
/// it counts what was refused, by kind, and names each refused entry and record with its reason. An entry
/// that cannot be unpacked or read, or a record that cannot be read, stops nothing else; only a file that
/// is no archive stops at once. An archive without a record to restore is no success.
QCoro::Task<> restoreBackup(QString path);

/// The path of the newest archive, a ".zip" file, in or below the backup folder, which is created when it
/// is missing. Throws FileError.
QCoro::Task<std::optional<QString>> newestBackup();

/// Copies the file into the share folder and gives that folder. Throws FileError.
QCoro::Task<QString> copyForSharing(const QString& path);

}  // namespace qoru
