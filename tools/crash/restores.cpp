// Restoring a backup stores each of its entries in a transaction of its own. Odd steps restore the
// earlier backup into a library that lacks what it holds; even steps take that out again, in one transaction.

#include <QDir>

#include "database/app_data_unique_mange.h"
#include "database/data_base_utils.h"
#include "library.h"
#include "model/library_items.h"
#include "model/site_rule.h"
#include "page/backup/backup_archive.h"
#include "scenario.h"
#include "utils/error.h"
#include "utils/json.h"
#include "utils/text.h"
#include "utils/zip_archive.h"

namespace qoru::crash {
namespace {

constexpr int kLibrarySize = 30;
const QStringList kArchivedKinds{u"favorite"_s, u"history"_s, u"keyword"_s};

// Step 1 finds the library emptied by prepare, so restoring comes first and the two kinds of step
// alternate from there.
bool restoresAt(qint64 step) {
    return step % 2 == 1;
}

// The four collections cleared here match the kinds that leeway exempts as a whole; a change to
// one list needs the same change to the other. Favorite groups are settings and stay.
QCoro::Task<> takeOut() {
    co_await DataBaseUtils::database().writeTxn([](Transaction& transaction) {
        transaction.collection<SiteRule>().clear();
        transaction.collection<HistoryItem>().clear();
        transaction.collection<FavoriteItem>().clear();
        transaction.collection<SearchHistoryItem>().clear();
    });
}

QString archivePath() {
    const QStringList archives = QDir(backupFolder()).entryList({u"*.zip"_s}, QDir::Files, QDir::Name);
    // With no archive or several, it would be unclear which one the library is to be compared
    // with, so this throws instead of picking one.
    if (archives.size() != 1) throw Error(u"there should be one archive, not %1"_s.arg(archives.size()));
    return backupFolder() + archives.first();
}

class Restores : public Scenario {
public:
    QCoro::Task<> prepare() override {
        co_await fillLibrary(kLibrarySize);
        // The backup has to be written before takeOut, or the archive would lack the very records
        // that the odd steps bring back. The groups are deleted separately, so that the first
        // restore has to bring them back too.
        co_await writeBackup();
        co_await takeOut();
        for (const QString& group : sampleGroups()) co_await AppDataUniqueMange::deleteFavoriteGroup(group);
    }

    QStringList preparedProblems() override {
        // The live library is judged on what was left in it, while the kinds taken out are judged
        // on the archive, where they now are.
        return sampleProblems(kLibrarySize, readLibrary(), {u"bookmark"_s, u"filter"_s}) +
               sampleProblems(kLibrarySize, archivedLibrary(archivePath()), kArchivedKinds);
    }

    QCoro::Task<> step(qint64 number) override {
        if (!restoresAt(number)) co_return co_await takeOut();
        const ToastLog toasts;
        co_await restoreBackup(archivePath());
        // Success is exactly one toast with this text. Any other or additional message makes the
        // step fail, and the joined text must keep the entry names, because check searches the
        // failure for them.
        if (toasts.messages != QStringList{u"恢复成功"_s}) throw Error(toasts.messages.join(u" / "_s));
    }

    QCoro::Task<Findings> check(Outcome outcome) override {
        Findings findings;
        const ZipReader archive(archivePath());
        QStringList whole;
        QStringList absent;
        for (const ArchiveEntry& entry : archiveEntries()) {
            const Json stored = entry.stored();
            if (stored.empty()) {
                absent.append(entry.name);
            } else if (stored == jsonDecodeUtf8(archive.read(entry.name))) {
                whole.append(entry.name);
            } else {
                // An entry is stored in one transaction, so it must be missing or equal to the
                // archive; a part of it is a problem even after a kill.
                findings.problems.append(u"%1 is there in part: %2 records"_s.arg(entry.name).arg(stored.size()));
            }
        }
        if (whole.contains(u"favorite.json"_s)) {
            for (const QString& group : sampleGroups()) {
                if (!AppDataUniqueMange::groupModel().groups.contains(group)) {
                    findings.problems.append(u"the favorites are back, but not their group "_s + group);
                }
            }
        }
        // What follows sorts the entries into whole and absent, which holds only when none was
        // found in part.
        if (!findings.problems.isEmpty()) co_return findings;

        const qsizetype entries = qsizetype(archiveEntries().size());
        const qint64 next = outcome.done + 1;
        if (outcome.failure) {
            // Whatever the failure names is missing, and the rest is there.
            for (const ArchiveEntry& entry : archiveEntries()) {
                // A restore that failed may lack just the entries its message names. When an even
                // step failed, none counts as refused, so all entries must still be there from the
                // restore before it.
                const bool refused = restoresAt(next) && outcome.failure->contains(entry.name);
                if (refused != absent.contains(entry.name)) {
                    findings.problems.append(
                        u"%1 is %2 after: %3"_s.arg(entry.name, refused ? u"there"_s : u"missing"_s, *outcome.failure));
                }
            }
        } else if (restoresAt(next)) {
            // Nothing was there before the restore, which may have stored any of its entries.
            findings.inFlight = whole.isEmpty()           ? InFlight::absent
                                : whole.size() == entries ? InFlight::stored
                                                          : InFlight::partly;
        } else if (!absent.isEmpty() && !whole.isEmpty()) {
            findings.problems.append(u"taking out, one transaction, left "_s + whole.join(u", "_s));
        } else {
            findings.inFlight = whole.isEmpty() ? InFlight::stored : InFlight::absent;
        }
        co_return findings;
    }

    Leeway leeway(const QString& kind, const Json&) const override {
        static const QStringList restored{u"rule"_s, u"favorite"_s, u"history"_s, u"keyword"_s};
        if (restored.contains(kind)) return {.whole = true};
        if (kind == u"settings")
            return {.keys = {u"favoriteDisplayGroup"_s}};  // The groups come back with the favorites.
        return {};
    }
};

}  // namespace

std::unique_ptr<Scenario> restores() {
    return std::make_unique<Restores>();
}

}  // namespace qoru::crash
