#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

// The parent side of qoru-crash: it starts children that run the program's code on a home of their own,
// kills them at moments chosen from a seed, and has other children check what they left.

namespace qoru::crash {

struct Plan {
    QString program;  ///< qoru-crash itself, which runs the children.
    quint64 seed = 0;
    int kills = 0;
    int fullDisks = 0;  ///< Runs on a disk that fills up partway.
    /// Whether those fill a small tmpfs mounted under each home, which needs the right to mount, rather than
    /// meet a limit on the size of files.
    bool smallDisks = false;
    QString folder;  ///< Where the homes are made. A failing round's home is left there.
    /// Told of each round as it ends, from the thread of its kind.
    std::function<void(const QString& line)> onRound;
};

/// What the rounds of one kind of change came to.
struct KindReport {
    QString kind;
    int kills = 0;
    int fullDisks = 0;
    int fullDisksThatNeverFailed = 0;  ///< Their limit left room for every step; they tell nothing.
    std::map<QString, int> inFlight;   ///< What the checks found of the step that each kill cut short.
    /// The mean time of a step, which the delays of the kills follow; nothing before a kill has measured it.
    std::optional<double> stepMilliseconds;
    QStringList failures;  ///< One line for each problem, naming its round and its home.
};

/// Prepares the kind's library once, then runs the kills and the full disks, each on a copy of it. The
/// choices of a round follow from the seed and the kind alone, so a seed repeats them.
/// Throws Error when the library cannot be prepared.
KindReport runKind(const QString& kind, const Plan& plan);

}  // namespace qoru::crash
