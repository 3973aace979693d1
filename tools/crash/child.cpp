/*
 * Runs one stage of a crash test in its own process and reports it on standard output, line by
 * line. The command line is parsed first, then the stage is queued to start inside the event loop,
 * and its end makes the loop exit. Preparing leaves a snapshot of the library beside it, a run
 * changes the library step by step, and a check compares the result with that snapshot. Run and
 * check share no memory: what the run reported reaches the check through its options.
 */
#include "child.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <csignal>
#include <iostream>

#include "companion_bridge/companion_lib.h"
#include "database/app_data_unique_mange.h"
#include "database/data_base_utils.h"
#include "library.h"
#include "scenario.h"
#include "utils/async.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru::crash {
namespace {

/// A killed run never gets this far; a run on a full disk should fail long before.
constexpr qint64 kMaxSteps = 5'000;

// Only a check uses the outcome, and only a run uses the file limit.
struct Options {
    QString kind;
    QString mode;
    Outcome outcome;
    std::optional<double> fileLimit;
};

// The flush matters: standard output is a pipe when the harness reads it, and a line still in the
// buffer would be lost when the process is killed.
void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

QString nameOf(InFlight inFlight) {
    switch (inFlight) {
    case InFlight::stored: return u"stored"_s;
    case InFlight::absent: return u"absent"_s;
    case InFlight::partly: return u"partly"_s;
    case InFlight::unknown: break;
    }
    return u"unknown"_s;
}

/// As on a disk that is full beyond this size: writes past it fail with EFBIG instead of raising SIGXFSZ.
void limitFileSize(qint64 bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit is the one that writes run into. Asking for an infinite hard limit fails if
    // the process started with a lower one and has no privilege to raise it, and that throws
    // below.
    const rlimit limit{rlim_t(bytes), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw Error(u"setrlimit failed"_s);
}

QCoro::Task<> openLibrary() {
    co_await CompanionLib::init();
    co_await DataBaseUtils::init();
}

QCoro::Task<> prepare(Scenario& scenario) {
    co_await openLibrary();
    co_await scenario.prepare();
    // A start runs one step of migration, and the runs should start as they do once all are done.
    for (qint64 version = -1; version != AppDataUniqueMange::appDataUnique().dbVersion;) {
        // Ends once a reopening leaves the version as it was. From version 7 with migrations to 8
        // and 9 it reopens three times, the last time only to find 9 again.
        version = AppDataUniqueMange::appDataUnique().dbVersion;
        DataBaseUtils::close();
        co_await DataBaseUtils::init();
    }
    // Taken after the migrations, so that a check does not mistake their changes for damage done
    // by the run.
    writeLibrary(readLibrary(), preparedLibraryPath());
    const QStringList problems = scenario.preparedProblems();
    DataBaseUtils::close();
    // simplified() folds line breaks into spaces, which keeps each message on the one line that
    // the reader expects.
    for (const QString& problem : problems) say(u"unprepared "_s + problem.simplified());
    if (problems.isEmpty()) say(u"prepared"_s);
}

QCoro::Task<> run(Scenario& scenario, Options options) {
    try {
        co_await openLibrary();
    } catch (const std::exception& error) {
        // Returning normally makes the exit status 0, so a library that does not open is a
        // reported result and not a crash of the child.
        say(u"unopened "_s + errorText(error).simplified());
        co_return;
    }
    co_await scenario.start();
    // The limit is set only after opening and starting, so neither of them can fail because of it.
    if (options.fileLimit) {
        const qint64 limit = scenario.fileLimit(*options.fileLimit);
        limitFileSize(limit);
        say(u"limit %1"_s.arg(limit));
    }
    say(u"ready"_s);
    for (qint64 number = 1; number <= kMaxSteps; ++number) {
        try {
            co_await scenario.step(number);
        } catch (const std::exception& error) {
            say(u"failed %1 %2"_s.arg(number).arg(errorText(error).simplified()));
            co_return;
        }
        // Said only after the step has returned. A kill just before this line leaves a step that
        // is complete but unreported, which is why a check has to allow for one step in flight.
        say(u"done %1"_s.arg(number));
    }
    say(u"capped"_s);
}

QCoro::Task<> check(Scenario& scenario, Options options) {
    // Looks at the files before the library is opened, since opening may already change them, and
    // again after the other checks.
    QStringList problems = integrityProblems();
    Findings findings;
    try {
        co_await openLibrary();
        findings = co_await scenario.check(options.outcome);
        problems += findings.problems;
        const auto leeway = [&scenario](const QString& kind, const Json& record) {
            return scenario.leeway(kind, record);
        };
        problems += libraryProblems(readLibrary(preparedLibraryPath()), readLibrary(), leeway);
        problems += co_await backupProblems();
        problems += co_await strayFiles();
        problems += integrityProblems();
    } catch (const std::exception& error) {
        // An exception counts as one more problem, and "checked" is still said. Findings that were
        // not reached keep their defaults.
        problems.append(errorText(error));
    }
    for (const QString& problem : std::as_const(problems)) say(u"problem "_s + problem.simplified());
    say(u"in-flight "_s + nameOf(findings.inFlight));
    say(u"checked"_s);
}

// Takes the options by value because the caller's lambda returns at the first suspension, while
// the coroutine may still need them.
QCoro::Task<> serve(Options options) {
    int status = 0;
    try {
        const auto scenario = makeScenario(options.kind);
        if (options.mode == u"prepare")
            co_await prepare(*scenario);
        else if (options.mode == u"run")
            co_await run(*scenario, options);
        else if (options.mode == u"check")
            co_await check(*scenario, options);
        else
            throw Error(u"no such mode: "_s + options.mode);
    } catch (const std::exception& error) {
        std::cerr << errorText(error).toStdString() << std::endl;
        status = 1;
    }
    QCoreApplication::exit(status);
}

Options parse(const QStringList& arguments) {
    if (arguments.size() < 4) throw Error(u"usage: qoru-crash child KIND prepare|run|check [options]"_s);
    Options options{.kind = arguments[2], .mode = arguments[3]};
    // Options come as pairs of name and value, starting after the program, "child", the kind and
    // the mode.
    for (qsizetype index = 4; index + 1 < arguments.size(); index += 2) {
        const QString& name = arguments[index];
        const QString& value = arguments[index + 1];
        if (name == u"--done")
            options.outcome.done = value.toLongLong();
        else if (name == u"--failure")
            options.outcome.failure = value;
        else if (name == u"--file-limit")
            options.fileLimit = value.toDouble();
        else
            throw Error(u"unknown option "_s + name);
    }
    return options;
}

}  // namespace

int childMain(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        const Options options = parse(QCoreApplication::arguments());
        // Queued, because QCoreApplication::exit() has no effect before exec() runs, and a stage
        // that never suspends would otherwise finish too early and leave the loop running.
        QMetaObject::invokeMethod(
            &application, [options] { detach(serve(options)); }, Qt::QueuedConnection);
    } catch (const std::exception& error) {
        std::cerr << errorText(error).toStdString() << std::endl;
        return 2;
    }
    return QCoreApplication::exec();
}

}  // namespace qoru::crash
