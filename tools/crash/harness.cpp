/*
 * Puts a scenario through kills and full disks and gathers what broke. For each kind it has a
 * child process prepare one template home, then copies that home for every round, so that all
 * rounds start from the same library. A round starts a run in its copy, follows the lines it
 * prints, and has it killed or lets it run out of room. A second child then checks the same home,
 * given the number of steps that the first reported as done. Step and start times measured in the
 * kill rounds steer when later kills come.
 */
#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "utils/error.h"
#include "utils/text.h"

extern char** environ;

namespace qoru::crash {
namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;

/// A kill comes after the line of this index at most: "ready" is line 0, "done N" line N.
constexpr int kLastKillLine = 12;
/// Out of this many kills, one comes while the library is still being opened.
constexpr int kKillsPerKillAtStart = 13;
/// A kill waits up to this many times a step's mean time after its line, so that it lands anywhere in the next.
constexpr double kDelaySpread = 1.5;
/// Only a child that hangs is ever waited for this long.
constexpr std::chrono::seconds kPatience{120};
/// Before anything is measured.
constexpr Microseconds kFirstStepGuess{2'000};
constexpr Microseconds kFirstStartGuess{60'000};

// The time is when the line was taken from the buffer here, not when the child wrote it.
struct Line {
    QString text;
    Clock::time_point time;
};

/// As exec takes a list of texts.
std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
    // The pointers lead into the given strings, so these must stay alive and unchanged until the
    // spawn is over.
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// A child of qoru-crash in a home of its own, its standard output read line by line.
class Child {
public:
    Child(const Plan& plan, const QStringList& arguments, const std::filesystem::path& home,
          const std::filesystem::path& log) {
        // The first word is also the path handed to posix_spawn, which does not search PATH.
        std::vector<std::string> words{plan.program.toStdString()};
        for (const QString& argument : arguments) words.push_back(argument.toStdString());
        std::vector<char*> argv = nullTerminated(words);

        // The inherited HOME and XDG variables are dropped below. Otherwise the child could find
        // the user's own folders instead of the ones under its test home.
        std::vector<std::string> variables{"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + home.string()};
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            if (!text.starts_with("HOME=") && !text.starts_with("XDG_")) variables.emplace_back(text);
        }
        std::vector<char*> envp = nullTerminated(variables);

        int output[2];
        // Close-on-exec keeps both pipe ends out of the spawned program. The copy that adddup2
        // makes as standard output does not have the flag and stays open.
        if (pipe2(output, O_CLOEXEC) != 0) throw Error(u"no pipe"_s);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        // Appending lets the run and its check, which are given the same log, write to it one
        // after the other.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int status = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // While this process held the writing end, reading would never come to an end after the
        // child's death.
        close(output[1]);
        output_ = output[0];
        if (status != 0) {
            // The destructor does not run for a constructor that throws, so the reading end is
            // closed by hand.
            close(output_);
            throw Error(u"cannot start "_s + plan.program);
        }
        started_ = Clock::now();
    }

    Q_DISABLE_COPY_MOVE(Child)

    ~Child() {
        // After wait() the pid is -1, so a process that was already reaped is not signalled or
        // waited for again.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
    }

    Clock::time_point started() const { return started_; }

    /// Nothing at the end of the output, or when the child says nothing for too long.
    std::optional<Line> next() {
        while (true) {
            // Only whole lines are handed out. If a kill cuts "done 12" to "done 1", the rest
            // without a line break is dropped and not misread as step 1.
            if (const qsizetype end = buffer_.indexOf('\n'); end >= 0) {
                Line line{QString::fromUtf8(buffer_.left(end)), Clock::now()};
                buffer_.remove(0, end + 1);
                return line;
            }
            pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
            // The patience applies to each silence and starts anew when bytes arrive, so a long
            // run that keeps talking is not cut off.
            if (poll(&ready, 1, int(std::chrono::milliseconds(kPatience).count())) <= 0) {
                hung_ = true;
                return std::nullopt;
            }
            char bytes[4096];
            const ssize_t count = read(output_, bytes, sizeof bytes);
            if (count <= 0) return std::nullopt;
            buffer_.append(bytes, count);
        }
    }

    bool hung() const { return hung_; }

    // Only sends the signal. The process still has to be reaped by wait() or the destructor, and
    // its output can be read to the end.
    void kill() const { ::kill(pid_, SIGKILL); }

    /// How it ended, as waitpid tells it.
    int wait() {
        // A hung child would not end by itself, and waitpid would block for good.
        if (hung_) kill();
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    QByteArray buffer_;
    Clock::time_point started_;
    bool hung_ = false;
};

QString describe(int status) {
    if (WIFSIGNALED(status)) return u"killed by signal %1"_s.arg(WTERMSIG(status));
    return u"exited with %1"_s.arg(WEXITSTATUS(status));
}

/// The numbers after a word: "done 3" gives 3.
qint64 numberAfter(const QString& line) {
    // Whatever follows the number is ignored, and a line without a number gives 0.
    return line.section(u' ', 1, 1).toLongLong();
}

/// The room that a full disk leaves, at least and at most.
constexpr qint64 kSmallestRoom = 16 << 10;
constexpr qint64 kLargestRoom = 3 << 20;
/// Enough for whatever a check does.
constexpr qint64 kAmpleRoom = 1LL << 30;

/// The bytes that the files in a folder take up on a disk of 4 KiB blocks, roughly.
qint64 bytesIn(const std::filesystem::path& folder) {
    constexpr qint64 kBlock = 4096;
    qint64 bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Sizes are rounded up to whole blocks, and one more block is added for each entry. A file
        // of 5000 bytes counts 8192 + 4096 = 12288, an empty file or a folder 4096.
        const qint64 size = entry.is_regular_file() ? qint64(entry.file_size()) : 0;
        bytes += (size + kBlock - 1) / kBlock * kBlock + kBlock;
    }
    return bytes;
}

/// A file system of its own at a folder, with a size: a tmpfs, which the process has to be allowed to mount.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, qint64 bytes) : folder_(folder), bytes_(bytes) {
        // Mounting hides whatever the folder already holds, so callers empty it first and fill it
        // afterwards.
        std::filesystem::create_directories(folder);
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options(bytes).c_str()) != 0) {
            throw Error(u"cannot mount a small disk at %1: %2"_s.arg(QString::fromStdString(folder.string()),
                                                                     QString::fromLocal8Bit(strerror(errno))));
        }
    }
    // A detached unmount succeeds even while something still uses the disk. The files exist only
    // in memory and go with it.
    ~SmallDisk() { umount2(folder_.c_str(), MNT_DETACH); }
    Q_DISABLE_COPY_MOVE(SmallDisk)

    qint64 bytes() const { return bytes_; }

    /// As when the user has freed space.
    void makeRoom() const {
        // A remount keeps the files and changes the size. The flags are repeated because a remount
        // replaces them.
        mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, options(kAmpleRoom).c_str());
    }

private:
    static std::string options(qint64 bytes) { return "mode=0700,size=" + std::to_string(bytes); }

    std::filesystem::path folder_;
    qint64 bytes_;
};

/// The same in every process and build, unlike qHash.
quint32 nameHash(const QString& name) {
    quint32 hash = 2166136261U;
    // Works on UTF-8 bytes taken as unsigned, since the sign of char differs between platforms.
    // The multiplication wraps at 32 bits by design.
    for (const char byte : name.toUtf8()) hash = (hash ^ quint8(byte)) * 16777619U;
    return hash;
}

/// The running mean of measured times.
class Mean {
public:
    explicit Mean(Microseconds guess) : guess_(guess) {}
    void add(Microseconds time) {
        total_ += time;
        ++count_;
    }
    // The guess counts only until the first measurement and is not averaged in: after times of
    // 3000 and 5000 the mean is 4000, whatever the guess was.
    Microseconds value() const { return count_ == 0 ? guess_ : total_ / double(count_); }
    bool isMeasured() const { return count_ > 0; }

private:
    Microseconds guess_;
    Microseconds total_{0};
    int count_ = 0;
};

// All rounds of one kind, run one after another. They share the random generator, the measured
// times and the report, so the order of the rounds matters.
class KindRounds {
public:
    KindRounds(const QString& kind, const Plan& plan)
        : kind_(kind), plan_(plan), folder_(std::filesystem::path(plan.folder.toStdString()) / kind.toStdString()) {
        report_.kind = kind;
        // Both halves of the seed and the kind's name go in. Each kind so gets its own sequence,
        // which does not depend on the other kinds that are run or on their order.
        std::seed_seq seeds{quint32(plan.seed), quint32(plan.seed >> 32), nameHash(kind)};
        random_.seed(seeds);
    }

    KindReport run() {
        std::filesystem::create_directories(folder_);
        prepare();
        for (int round = 1; round <= plan_.kills; ++round) kill(round);
        for (int round = 1; round <= plan_.fullDisks; ++round) fillDisk(round);
        // Only kill rounds measure steps, so a plan without kills leaves this value of the report
        // untouched.
        if (steps_.isMeasured()) {
            report_.stepMilliseconds = std::chrono::duration<double, std::milli>(steps_.value()).count();
        }
        return report_;
    }

private:
    std::filesystem::path templateHome() const { return folder_ / "template"; }

    void prepare() {
        std::filesystem::create_directories(templateHome());
        // The home also serves as XDG_RUNTIME_DIR, which only its owner may have access to.
        std::filesystem::permissions(templateHome(), std::filesystem::perms::owner_all);
        Child child(plan_, {u"child"_s, kind_, u"prepare"_s}, templateHome(), folder_ / "template.log");
        bool prepared = false;
        QStringList problems;
        while (const auto line = child.next()) {
            prepared = prepared || line->text == u"prepared";
            if (line->text.startsWith(u"unprepared ")) problems.append(line->text.mid(11));
        }
        const int status = child.wait();
        // Comes before the test of the exit status: a child that finds such problems exits with 0
        // and merely leaves out "prepared", and its own words tell more.
        if (!problems.isEmpty()) {
            constexpr qsizetype kNamed = 5;
            QString named = problems.mid(0, kNamed).join(u"; "_s);
            // Seven problems are told as the first five "and 2 more".
            if (problems.size() > kNamed) named += u"; and %1 more"_s.arg(problems.size() - kNamed);
            throw Error(u"%1: the library was not prepared as meant: %2"_s.arg(kind_, named));
        }
        if (!prepared || status != 0) {
            throw Error(u"%1: the library could not be prepared (%2); see %3"_s.arg(
                kind_, describe(status), QString::fromStdString((folder_ / "template.log").string())));
        }
    }

    std::filesystem::path newHome(const QString& name) const {
        const std::filesystem::path home = folder_ / name.toStdString();
        // An earlier session may have left a home of the same name, and copying over it would mix
        // two libraries.
        std::filesystem::remove_all(home);
        std::filesystem::copy(templateHome(), home, std::filesystem::copy_options::recursive);
        return home;
    }

    void kill(int round) {
        const QString name = u"kill-%1"_s.arg(round);
        const std::filesystem::path home = newHome(name);
        // A draw from 1 to 13 equals 1 once in 13 times on average.
        const bool atStart = std::uniform_int_distribution(1, kKillsPerKillAtStart)(random_) == 1;
        const int killLine = std::uniform_int_distribution(0, kLastKillLine)(random_);
        const double fraction = std::uniform_real_distribution(0.0, 1.0)(random_);
        // With a mean step of 2000 µs and a fraction of 0.5 the kill comes 1500 µs after its line,
        // and 3000 µs is the upper bound. The delay follows measured times, so the same seed gives
        // the same draws but not the same moments.
        const Microseconds delay = atStart ? fraction * starts_.value() : fraction * kDelaySpread * steps_.value();
        const QString moment = atStart ? u"killed %1 µs after the start"_s.arg(qRound64(delay.count()))
                                       : u"killed %1 µs after line %2"_s.arg(qRound64(delay.count())).arg(killLine);

        Child child(plan_, {u"child"_s, kind_, u"run"_s}, home, folder_ / (name + u".log"_s).toStdString());
        QStringList problems;
        qint64 done = 0;
        int lines = 0;
        std::optional<Clock::time_point> lastLine;
        const auto take = [&](const Line& line) {
            // Feeds the means that later rounds draw their delays from. A step's time runs from
            // the line before it, so the first step counts from "ready".
            if (line.text == u"ready") starts_.add(line.time - child.started());
            if (line.text.startsWith(u"done ")) {
                done = numberAfter(line.text);
                if (lastLine) steps_.add(line.time - *lastLine);
            }
            if (line.text.startsWith(u"failed ")) problems.append(u"a step failed with room to spare: "_s + line.text);
            lastLine = line.time;
        };
        if (atStart) {
            std::this_thread::sleep_for(delay);
            child.kill();
        } else {
            // Reads one line more than the index: a kill line of 0 waits for "ready" alone, and 3
            // waits for "ready" and three steps. A child that ends sooner breaks the loop.
            while (lines <= killLine) {
                const auto line = child.next();
                if (!line) break;
                take(*line);
                ++lines;
            }
            std::this_thread::sleep_for(delay);
            // Lines written before the death stay in the pipe, and the loop after this reads them.
            // Without it, steps finished during the delay would be missing from the count, and the
            // check would expect too few.
            child.kill();
        }
        while (const auto line = child.next()) take(*line);
        if (child.hung()) problems.append(u"the run hung"_s);
        const int status = child.wait();
        // Any other ending means that the child stopped by itself, for instance because the
        // library did not open or a step crashed. A hung child is killed by wait() and so is not
        // reported twice.
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            problems.append(u"the run ended before the kill: "_s + describe(status));
        }
        ++report_.kills;
        check(name, moment, home, {u"--done"_s, QString::number(done)}, problems);
        std::filesystem::remove_all(home);
    }

    void fillDisk(int round) {
        const QString name = u"full-disk-%1"_s.arg(round);
        const double fraction = std::uniform_real_distribution(0.0, 1.0)(random_);
        QStringList arguments{u"child"_s, kind_, u"run"_s};
        // Declared before the child, so that on an exception the child is killed and reaped before
        // its disk is unmounted.
        std::optional<SmallDisk> disk;
        std::filesystem::path home = folder_ / name.toStdString();
        if (plan_.smallDisks) {
            std::filesystem::remove_all(home);
            // The disk holds the template and some room on top: a fraction of 0.5 adds 16384 +
            // 1572864 = 1589248 bytes. The copy has to follow the mount, or it would land beneath
            // it.
            disk.emplace(home, bytesIn(templateHome()) + kSmallestRoom + qint64(fraction * double(kLargestRoom)));
            std::filesystem::copy(templateHome(), home, std::filesystem::copy_options::recursive);
        } else {
            home = newHome(name);
            arguments += {u"--file-limit"_s, QString::number(fraction, 'f', 6)};
        }

        Child child(plan_, arguments, home, folder_ / (name + u".log"_s).toStdString());
        QStringList problems;
        qint64 done = 0;
        qint64 limit = 0;
        std::optional<QString> failure;
        std::optional<QString> unopened;  // A full disk can keep the library from opening, and that is told.
        bool capped = false;
        while (const auto line = child.next()) {
            if (line->text.startsWith(u"limit ")) limit = numberAfter(line->text);
            if (line->text.startsWith(u"done ")) done = numberAfter(line->text);
            // The reason starts at the third word, as in "failed 3 disk full", but at the second
            // for "unopened", which carries no step number.
            if (line->text.startsWith(u"failed ")) failure = line->text.section(u' ', 2);
            if (line->text.startsWith(u"unopened ")) unopened = line->text.section(u' ', 1);
            capped = capped || line->text == u"capped";
        }
        if (child.hung()) problems.append(u"the run hung"_s);
        const int status = child.wait();
        // Running out of room is an expected result that the child reports before it exits with 0,
        // so any other status points to a crash.
        if (status != 0) problems.append(u"the run on a full disk ended badly: "_s + describe(status));
        ++report_.fullDisks;
        if (capped) ++report_.fullDisksThatNeverFailed;

        QStringList outcome{u"--done"_s, QString::number(done)};
        if (failure) outcome += {u"--failure"_s, *failure};
        const QString room =
            disk ? u"a disk of %1 bytes"_s.arg(disk->bytes()) : u"no file beyond %1 bytes"_s.arg(limit);
        const QString moment =
            unopened ? u"%1, the library did not open: %2"_s.arg(room, *unopened)
                     : u"%1, step %2 failed: %3"_s.arg(room).arg(done + 1).arg(failure.value_or(u"none"_s));
        // The check opens the library on this same disk, where its own writes would fail for lack
        // of room. A file limit needs no such step, as it ended with the process that set it.
        if (disk) disk->makeRoom();
        check(name, moment, home, outcome, problems);
        // The disk must be unmounted first, because a folder that is still a mount point cannot be
        // removed.
        disk.reset();
        std::filesystem::remove_all(home);
    }

    /// Checks the home in a child. When something is wrong, a copy of the home as the run left it stays,
    /// and so does the log.
    void check(const QString& name, const QString& moment, const std::filesystem::path& home,
               const QStringList& outcome, QStringList problems) {
        const std::filesystem::path asLeft = folder_ / (name + u"-as-left"_s).toStdString();
        const std::filesystem::path log = folder_ / (name + u".log"_s).toStdString();
        std::filesystem::remove_all(asLeft);
        // Copied before the check starts, because opening the library can alter the files that
        // show what went wrong.
        std::filesystem::copy(home, asLeft, std::filesystem::copy_options::recursive);

        Child child(plan_, QStringList{u"child"_s, kind_, u"check"_s} + outcome, home, log);
        bool checked = false;
        while (const auto line = child.next()) {
            if (line->text.startsWith(u"problem ")) problems.append(line->text.mid(8));
            // Counts how often a killed step turned out stored, absent or otherwise. Full-disk
            // rounds are left out of these counts.
            if (line->text.startsWith(u"in-flight ") && name.startsWith(u"kill")) {
                ++report_.inFlight[line->text.mid(10)];
            }
            checked = checked || line->text == u"checked";
        }
        if (child.hung()) problems.append(u"the check hung"_s);
        const int status = child.wait();
        if (!checked || status != 0) problems.append(u"the check did not finish: "_s + describe(status));

        // The callback is optional. In its text outcome.value(1) is the number after "--done", so
        // callers have to pass that pair first.
        if (plan_.onRound) {
            plan_.onRound(u"%1 %2 (%3, %4 steps reported done): %5"_s.arg(
                kind_, name, moment, outcome.value(1),
                problems.isEmpty() ? u"whole"_s : u"%1 problems"_s.arg(problems.size())));
        }
        // Each problem becomes a failure of its own, so one bad round can add several, all naming
        // the same kept copy.
        for (const QString& problem : std::as_const(problems)) {
            report_.failures.append(u"%1 %2 (%3, %4 steps reported done): %5 [as left: %6]"_s.arg(
                kind_, name, moment, outcome.value(1), problem, QString::fromStdString(asLeft.string())));
        }
        if (problems.isEmpty()) {
            std::filesystem::remove_all(asLeft);
            std::filesystem::remove(log);
        }
    }

    QString kind_;
    // Held by reference, so the plan has to outlive the rounds.
    const Plan& plan_;
    std::filesystem::path folder_;
    std::mt19937_64 random_;
    Mean steps_{kFirstStepGuess};
    Mean starts_{kFirstStartGuess};
    KindReport report_;
};

}  // namespace

// Throws when the template cannot be prepared, since no round would mean anything without it.
// Problems found in the rounds are returned in the report instead.
KindReport runKind(const QString& kind, const Plan& plan) {
    return KindRounds(kind, plan).run();
}

}  // namespace qoru::crash
