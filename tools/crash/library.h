#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <span>

#include "model/search_item.h"
#include "utils/json.h"

// What the scenarios share: the sample library they start from, and the checks that every kind of
// change has to pass.

namespace qoru::crash {

/// Novel `number` of the site `site`, at "/site/number", with chapters that name their place.
SearchItem novel(const QString& site, int number, int chapterCount);

/// `size` each of rules, favorites in two groups, history entries and search keywords, each stored as the
/// program stores it, and the groups too. Favorites and history entries have a description of random
/// text, so that a backup is about as large as what it holds.
QCoro::Task<> fillLibrary(int size);

/// The groups that fillLibrary puts favorites in.
QStringList sampleGroups();

/// An entry of a backup archive, as backup_archive.cpp names it, and what the library holds of it now.
struct ArchiveEntry {
    QString name;
    Json (*stored)();
};

/// Every entry that a backup holds.
std::span<const ArchiveEntry> archiveEntries();

/// The toasts shown while it lives.
class ToastLog : public QObject {
public:
    ToastLog();

    QStringList messages;
};

/// What `PRAGMA integrity_check` finds wrong with the database file, opened as the program opens it.
QStringList integrityProblems();

/// Names the files that the program should not have left: whatever lies beside the database but its
/// journal, and, once the program has backed up again, whatever lies in the backup folder but archives
/// named for their day. Till then, what a killed backup left must not pass for the newest backup.
QCoro::Task<QStringList> strayFiles();

/// Restores each archive in the backup folder, as the backup page does, and names what it did not bring back.
QCoro::Task<QStringList> backupProblems();

}  // namespace qoru::crash
