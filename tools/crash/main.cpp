// qoru-crash: kills the program's own code at random moments while it changes the library, and fills the
// disk under it, then checks that the library opens, that every record in it is as it must be, and that
// the earlier backup restores exactly into a library of its own.
//
//   qoru-crash [--seed N] [--kills N] [--full-disks N] [--kind NAME]... [--folder DIR] [--verbose]
//              [--small-disks]
//
// The kills and the full disks are shared out evenly among the kinds. The kinds run side by side. A full
// disk is a limit on the size of files, or with --small-disks a tmpfs that the process has to be allowed
// to mount, as root is.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <future>
#include <iostream>
#include <mutex>
#include <random>

#include "child.h"
#include "harness.h"
#include "scenario.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru::crash {
namespace {

constexpr int kKills = 200;
constexpr int kFullDisks = 50;

void print(const QString& line) {
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    std::cout << line.toStdString() << std::endl;
}

struct Arguments {
    Plan plan;
    QStringList kinds;
};

Arguments parse(const QStringList& words) {
    Arguments arguments{.plan = {.program = QCoreApplication::applicationFilePath(), .seed = std::random_device()()}};
    int kills = kKills;
    int fullDisks = kFullDisks;
    for (qsizetype index = 1; index < words.size(); index += 2) {
        const QString& name = words[index];
        const QString value = words.value(index + 1);
        if (name == u"--verbose" || name == u"--small-disks") {
            if (name == u"--verbose")
                arguments.plan.onRound = print;
            else
                arguments.plan.smallDisks = true;
            --index;
        } else if (name == u"--seed")
            arguments.plan.seed = value.toULongLong();
        else if (name == u"--kills")
            kills = value.toInt();
        else if (name == u"--full-disks")
            fullDisks = value.toInt();
        else if (name == u"--kind")
            arguments.kinds.append(value);
        else if (name == u"--folder")
            arguments.plan.folder = value;
        else
            throw Error(u"unknown option "_s + name);
    }
    if (arguments.kinds.isEmpty()) arguments.kinds = scenarioNames();
    for (const QString& kind : std::as_const(arguments.kinds)) makeScenario(kind);
    arguments.plan.kills = (kills + int(arguments.kinds.size()) - 1) / int(arguments.kinds.size());
    arguments.plan.fullDisks = (fullDisks + int(arguments.kinds.size()) - 1) / int(arguments.kinds.size());
    return arguments;
}

int runAll(Arguments arguments) {
    std::optional<QTemporaryDir> temporary;
    if (arguments.plan.folder.isEmpty()) {
        temporary.emplace(QDir::temp().filePath(u"qoru-crash-XXXXXX"_s));
        temporary->setAutoRemove(false);
        arguments.plan.folder = temporary->path();
    }
    print(u"seed %1 (qoru-crash --seed %1 makes the same choices), homes in %2"_s.arg(arguments.plan.seed)
              .arg(arguments.plan.folder));

    std::vector<std::future<KindReport>> running;
    for (const QString& kind : std::as_const(arguments.kinds)) {
        running.push_back(std::async(std::launch::async, runKind, kind, std::cref(arguments.plan)));
    }
    int kills = 0;
    int fullDisks = 0;
    QStringList failures;
    print(u"kind      kills  in flight: stored absent partly  full disks  never full  step ms  failures"_s);
    for (auto& report : running) {
        try {
            const KindReport kind = report.get();
            print(u"%1 %2  %3 %4 %5  %6  %7  %8  %9"_s.arg(kind.kind, -9)
                      .arg(kind.kills, 5)
                      .arg(kind.inFlight.contains(u"stored"_s) ? kind.inFlight.at(u"stored"_s) : 0, 18)
                      .arg(kind.inFlight.contains(u"absent"_s) ? kind.inFlight.at(u"absent"_s) : 0, 6)
                      .arg(kind.inFlight.contains(u"partly"_s) ? kind.inFlight.at(u"partly"_s) : 0, 6)
                      .arg(kind.fullDisks, 10)
                      .arg(kind.fullDisksThatNeverFailed, 10)
                      .arg(kind.stepMilliseconds ? QString::number(*kind.stepMilliseconds, 'f', 2) : u"-"_s, 7)
                      .arg(kind.failures.size(), 8));
            kills += kind.kills;
            fullDisks += kind.fullDisks;
            failures += kind.failures;
        } catch (const std::exception& error) {
            failures.append(errorText(error));
        }
    }
    for (const QString& failure : std::as_const(failures)) print(failure);
    print(u"%1 kills, %2 full disks, %3 failures, seed %4"_s.arg(kills)
              .arg(fullDisks)
              .arg(failures.size())
              .arg(arguments.plan.seed));
    if (failures.isEmpty() && temporary) temporary->remove();
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace
}  // namespace qoru::crash

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "child") return qoru::crash::childMain(argc, argv);
    const QCoreApplication application(argc, argv);
    try {
        return qoru::crash::runAll(qoru::crash::parse(QCoreApplication::arguments()));
    } catch (const std::exception& error) {
        std::cerr << qoru::errorText(error).toStdString() << std::endl;
        return 2;
    }
}
