// The short form of scripts/crash: a few kills of each kind of change and one full disk.

#include <QTemporaryDir>

#include <random>

#include "crash/harness.h"
#include "support/testing.h"

namespace qoru {
namespace {

constexpr int kKills = 4;

/// QORU_CRASH_SEED repeats the choices of a run that failed.
quint64 seed() {
    bool given = false;
    const quint64 seed = qEnvironmentVariable("QORU_CRASH_SEED").toULongLong(&given);
    return given ? seed : std::random_device()();
}

class Crashes : public testing::TestWithParam<const char*> {};

TEST_P(Crashes, LeaveEachChangeWholeOrAbsentAndTheEarlierBackupRestorable) {
    QTemporaryDir folder;
    const crash::Plan plan{
        .program = QORU_CRASH_PROGRAM, .seed = seed(), .kills = kKills, .fullDisks = 1, .folder = folder.path()};
    const crash::KindReport report = crash::runKind(QString::fromLatin1(GetParam()), plan);
    EXPECT_EQ(report.kills, kKills);
    EXPECT_EQ(report.fullDisks, 1);
    EXPECT_EQ(report.fullDisksThatNeverFailed, 0);
    EXPECT_THAT(report.failures, testing::IsEmpty()) << "QORU_CRASH_SEED=" << plan.seed;
    folder.setAutoRemove(!HasFailure());
}

INSTANTIATE_TEST_SUITE_P(EachKind, Crashes, testing::Values("progress", "restore", "import", "source", "backup"),
                         [](const auto& kind) { return std::string(kind.param); });

}  // namespace
}  // namespace qoru
