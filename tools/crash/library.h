#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <span>

#include "model/search_item.h"
#include "utils/json.h"

// What the scenarios share: the sample library they start from, and the checks that every kind of
// change has to pass.

namespace qoru::crash {

/// Novel `number` of the site `site`, at "/site/number", with chapters that name their place.
SearchItem novel(const QString& site, int number, int chapterCount);

/// `size` each of rules, favorites in two groups, history entries and search keywords, each stored as the
/// program stores it, and the groups too; besides, bookmarks, a text filter and an imported local book.
/// Favorites and history entries have a description of random text, so that a backup is about as large as
/// what it holds.
QCoro::Task<> fillLibrary(int size);

/// The groups that fillLibrary puts favorites in.
QStringList sampleGroups();

/// Every record of the library, the settings among them, as JSON: under the kind of record ("rule",
/// "favorite", "history", "keyword", "settings", "cache", "bookmark" or "filter") and its id. Cached
/// chapters and the chapters of local books are kinds of "cache".
using Library = std::map<std::pair<QString, qint64>, Json>;

/// Throws when a record cannot be read.
Library readLibrary();

/// Where the library is kept as it was prepared, beside the home's own files.
QString preparedLibraryPath();
void writeLibrary(const Library& library, const QString& path);
Library readLibrary(const QString& path);

/// Names each record of fillLibrary(size) that `library` lacks or holds otherwise than the sample means it,
/// judged from the sample alone: the prepared library is what every later check compares with, so it must
/// not be only what the code under test made of the sample. `kinds` limits the look to those kinds.
QStringList sampleProblems(int size, const Library& library, const QStringList& kinds = {});

/// The favorites, history entries and keywords that a backup archive holds, in the form of readLibrary.
Library archivedLibrary(const QString& path);

/// What a kind of change may do to a record of the library; everything else has to stay as it was prepared.
struct Leeway {
    bool whole = false;  ///< It may change in any way, come or go: the kind's own check looks at it.
    QStringList keys;    ///< Otherwise, the members of its JSON that may differ.
};

/// Of a record as readLibrary gives it, the site it belongs to; empty for none.
QString siteOf(const Json& record);

/// Names every record that is gone, has appeared or has changed beyond its leeway.
QStringList libraryProblems(const Library& prepared, const Library& now,
                            const std::function<Leeway(const QString& kind, const Json& record)>& leeway);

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

/// Restores each archive in the backup folder, as the backup page does, into an empty library of its own,
/// and names whatever the restored library holds otherwise than the archive. The library of the home is
/// open again at the end, and untouched.
QCoro::Task<QStringList> backupProblems();

}  // namespace qoru::crash
