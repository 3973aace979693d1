#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

#include "library.h"
#include "utils/text.h"

// The kinds of change that qoru-crash interrupts. Each runs the program's own code in numbered steps, from
// 1, each of which changes the library differently, so that what is stored tells which steps got there.

namespace qoru::crash {

/// How a run of steps ended, as its child reported it.
struct Outcome {
    qint64 done = 0;  ///< The steps reported done; they are all stored.
    /// What step `done + 1` reported when it failed; nothing of it is stored, and nothing was in flight.
    /// Without it, the run was killed and step `done + 1` may be stored whole or not at all.
    std::optional<QString> failure;
};

/// What became of the step that a kill cut short.
enum class InFlight { unknown, stored, absent, partly };

struct Findings {
    QStringList problems;
    InFlight inFlight = InFlight::unknown;
};

/// The step that a kill may have cut short, or 0 when none can have been under way.
inline qint64 stepInFlight(const Outcome& outcome) {
    return outcome.failure ? 0 : outcome.done + 1;
}

/// Adds a problem with book `book` of a scenario's sample to the findings, naming the book.
inline auto problemOfBook(Findings& findings, int book) {
    return [&findings, book](const QString& text) { findings.problems.append(u"book %1: "_s.arg(book) + text); };
}

class Scenario {
public:
    virtual ~Scenario() = default;

    /// Fills a new library and writes the backup that is to survive whatever follows.
    virtual QCoro::Task<> prepare() = 0;

    /// Names whatever the prepared library holds otherwise than prepare meant it, judged from the
    /// scenario's own sample and not from what the program made of it: a fault of the program that runs
    /// while the library is prepared would otherwise be part of the reference that each check compares with.
    virtual QStringList preparedProblems() = 0;

    /// Runs once, with the library open, before the first step.
    virtual QCoro::Task<> start() { co_return; }

    /// Throws, with what the program said, when the program reported the step as failed.
    virtual QCoro::Task<> step(qint64 number) = 0;

    /// How large a file may grow on a full disk, for a fraction in [0, 1). By default a database write
    /// of a few steps finds no room.
    virtual qint64 fileLimit(double fraction) const;

    /// Looks at the records that the steps change, in the library that the outcome left, opened as the
    /// next start opens it.
    virtual QCoro::Task<Findings> check(Outcome outcome) = 0;

    /// What the steps may change of a record of the library; all else is checked against the library as
    /// it was prepared.
    virtual Leeway leeway(const QString& kind, const Json& record) const = 0;
};

/// progress, restore, import, source, backup: the names of the kinds, in the order they are run.
QStringList scenarioNames();

/// Throws Error for an unknown name.
std::unique_ptr<Scenario> makeScenario(const QString& name);

std::unique_ptr<Scenario> progressSaves();
std::unique_ptr<Scenario> restores();
std::unique_ptr<Scenario> bookImports();
std::unique_ptr<Scenario> sourceChanges();
std::unique_ptr<Scenario> backups();

}  // namespace qoru::crash
