// A backup replaces the archive of the day whole. Step n searches for the keyword "词n" and then writes
// the day's backup, so that an archive tells by its keywords which step wrote it.

#include <QDir>

#include "database/search_history_manage.h"
#include "library.h"
#include "model/library_items.h"
#include "page/backup/backup_archive.h"
#include "scenario.h"
#include "utils/error.h"
#include "utils/json.h"
#include "utils/text.h"
#include "utils/zip_archive.h"

namespace qoru::crash {
namespace {

constexpr int kLibrarySize = 30;

/// The steps whose keywords these are, in ascending order.
QList<qint64> stepsOf(const QList<SearchHistoryItem>& keywords) {
    QList<qint64> steps;
    for (const SearchHistoryItem& keyword : keywords) {
        if (keyword.keyWord && keyword.keyWord->startsWith(u"词"_s)) steps.append(keyword.keyWord->mid(1).toLongLong());
    }
    std::ranges::sort(steps);
    return steps;
}

/// The last step of a list that holds all steps from 1 on; -1 when one is missing.
qint64 lastOf(const QList<qint64>& steps) {
    for (qsizetype index = 0; index < steps.size(); ++index) {
        if (steps[index] != index + 1) return -1;
    }
    return steps.size();
}

class Backups : public Scenario {
public:
    QCoro::Task<> prepare() override {
        co_await fillLibrary(kLibrarySize);
        co_await writeBackup();
    }

    QStringList preparedProblems() override {
        const QFileInfoList archives = QDir(backupFolder()).entryInfoList({u"*.zip"_s}, QDir::Files);
        if (archives.size() != 1) return {u"there should be one archive, not %1"_s.arg(archives.size())};
        const QStringList archived{u"favorite"_s, u"history"_s, u"keyword"_s};
        return sampleProblems(kLibrarySize, readLibrary()) +
               sampleProblems(kLibrarySize, archivedLibrary(archives.first().filePath()), archived);
    }

    QCoro::Task<> step(qint64 number) override {
        const SearchHistoryItem keyword{u"词%1"_s.arg(number), number};
        co_await SearchHistoryManage::addAndUpdateSearchKey(keyword);
        co_await writeBackup();
    }

    qint64 fileLimit(double fraction) const override {
        // Enough for the keywords of a few steps, and maybe for the archive.
        const auto newest = QDir(backupFolder()).entryInfoList({u"*.zip"_s}, QDir::Files, QDir::Time);
        const qint64 archive = newest.isEmpty() ? 0 : newest.first().size();
        return archive / 2 + qint64(fraction * double(archive));
    }

    QCoro::Task<Findings> check(Outcome outcome) override {
        Findings findings;
        const qint64 searched = lastOf(stepsOf(SearchHistoryManage::collection().all()));
        // A failed step may have stored its keyword and failed in writing the archive.
        if (searched != outcome.done && searched != outcome.done + 1) {
            findings.problems.append(
                u"the library holds the keywords of %1 steps, not of %2"_s.arg(searched).arg(outcome.done));
        }

        const auto newest = co_await newestBackup();
        if (!newest) co_return Findings{{u"the backup is gone"_s}};
        qint64 archived = -1;
        try {
            const ZipReader archive(*newest);
            QList<SearchHistoryItem> keywords;
            for (const Json& json : jsonDecodeUtf8(archive.read(u"searchKeyWord.json"_s))) {
                keywords.append(SearchHistoryItem::fromJson(json));
            }
            archived = lastOf(stepsOf(keywords));
        } catch (const std::exception& error) {
            co_return Findings{{u"the newest backup, %1, cannot be read: %2"_s.arg(*newest, errorText(error))}};
        }
        const qint64 inFlight = stepInFlight(outcome);
        if (inFlight > 0) findings.inFlight = archived == inFlight ? InFlight::stored : InFlight::absent;
        if (archived != outcome.done && archived != inFlight) {
            findings.problems.append(u"the newest backup holds %1 steps, not %2"_s.arg(archived).arg(outcome.done));
        }
        co_return findings;
    }

    Leeway leeway(const QString& kind, const Json& record) const override {
        const bool searched = jsonAs<QString>(jsonMember(record, "keyWord")).value_or(QString()).startsWith(u"词"_s);
        return {.whole = kind == u"keyword" && searched};
    }
};

}  // namespace

std::unique_ptr<Scenario> backups() {
    return std::make_unique<Backups>();
}

}  // namespace qoru::crash
