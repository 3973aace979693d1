/*
 * Runs the parent's loop over the child process until it ends. `Watch::run` polls the two pipes,
 * passes their lines to `takeReport` and `takeConsole`, and lets `checkTime` compare the clock
 * with the limits after each round. These gather the history, the console's tail and the failures,
 * which `tell` prints at the end and turns into the exit code. A child that breaks a limit is
 * killed by `stop`, and `finish` then adds no second failure for that death. One thread does all
 * this, so the state in `Watch` needs no lock.
 */
#include "supervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qoru::monkey {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Counts the events and the notes together, as both go into one history.
constexpr size_t kEventsTold = 50;
constexpr size_t kConsoleTold = 40;
/// An input that has not come back after this long is stuck in an event loop of its own.
constexpr auto kInputLimit = 120s;
/// Beyond its own time and count, for starting, saving and shutting down.
constexpr auto kSpareTime = 5min;
constexpr auto kProgressEvery = 1min;
/// Some reports take long to print, and the UI thread is still while they do.
constexpr auto kReportLimit = 3min;

bool startsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// Looks for the marks anywhere in the line, since a sanitizer puts a process number or a source
// position in front of them.
bool isSanitizerReport(const std::string& line) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer"}) {
        if (line.find(mark) != std::string::npos) return true;
    }
    return false;
}

/// Reads what a pipe has now, and hands on each whole line.
class LineReader {
public:
    // Non-blocking, so that `read` can empty the pipe and return to the caller's loop instead of
    // waiting for more.
    explicit LineReader(int fd) : fd_(fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

    // Gives -1 once the pipe has ended. `poll` ignores a negative descriptor, whereas a pipe that
    // was hung up would wake it at once in each round.
    int fd() const { return open_ ? fd_ : -1; }

    template <typename Take>
    void read(Take take) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t size = ::read(fd_, buffer, sizeof buffer);
            if (size > 0) {
                pending_.append(buffer, size_t(size));
                // An unfinished line waits in `pending_` for its rest: of "ab\ncd" the first call
                // hands on "ab" and keeps "cd".
                for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                    take(pending_.substr(0, end));
                    pending_.erase(0, end + 1);
                }
                continue;
            }
            // A size of 0 means that no writer is left, while EAGAIN means only that the pipe is
            // empty for now. At the end, a last line without its newline is still handed on.
            if (size == 0 || errno != EAGAIN) {
                if (!pending_.empty()) take(std::exchange(pending_, {}));
                open_ = false;
            }
            return;
        }
    }

private:
    int fd_;
    bool open_ = true;
    std::string pending_;
};

/// The main thread's stack, from the debugger if there is one.
std::string backtraceOf(pid_t process) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t debugger = fork();
    if (debugger == 0) {
        // Both streams of the debugger go into the pipe, so its messages do not mix with the
        // supervisor's own output.
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        const std::string pid = std::to_string(process);
        execlp("gdb", "gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex", "set pagination off", "-ex",
               "thread apply 1 bt 40", nullptr);
        // Reached only if the debugger could not be started. `_exit` skips the exit handlers and
        // the buffered output that were copied from the parent.
        _exit(127);
    }
    // The parent must give up its writing end, or the pipe would not end when the debugger does.
    // If `fork` failed, no writer is left after this and the loop below stops at its first read,
    // without text.
    close(ends[1]);
    LineReader reader(ends[0]);
    std::string text;
    const auto deadline = Clock::now() + 60s;
    while (reader.fd() >= 0 && Clock::now() < deadline) {
        pollfd wait{.fd = ends[0], .events = POLLIN};
        // Wakes after half a second even without output, so that the deadline is looked at.
        poll(&wait, 1, 500);
        reader.read([&](const std::string& line) {
            if (startsWith(line, "#") || startsWith(line, "Thread ")) text += "  " + line + '\n';
        });
    }
    if (debugger > 0) {
        // After the deadline the debugger may still be running. If it has ended already, the
        // signal changes nothing, and `waitpid` collects it in both cases.
        kill(debugger, SIGKILL);
        waitpid(debugger, nullptr, 0);
    }
    close(ends[0]);
    return text.empty() ? "  (no backtrace: gdb is missing or could not attach)\n" : text;
}

// The state of one run, from its first report to the verdict. `run` is meant to be called once, as
// it waits for the child and collects its status.
class Watch {
public:
    Watch(const Options& options, pid_t child, int reports, int console)
        : options_(options),
          child_(child),
          reports_(reports),
          console_(console),
          log_(options.log.toStdString(), std::ios::out | std::ios::trunc) {}

    int run();

private:
    void takeReport(const std::string& line);
    void takeConsole(const std::string& line);
    void checkTime();
    void finish(int status);
    void stop(const std::string& kind, const std::string& text, bool backtrace);
    void fail(const std::string& kind, const std::string& text);
    int tell();

    template <typename... Parts>
    void logLine(const Parts&... parts) {
        // Seconds since the start with one decimal, such as "12.3 event ...". `std::endl` flushes
        // each line, so the log is up to date even if the supervisor itself is stopped.
        const auto since = std::chrono::duration<double>(Clock::now() - started_).count();
        log_ << std::fixed;
        log_.precision(1);
        log_ << since << ' ';
        (log_ << ... << parts) << std::endl;
    }

    // A reference: the options must outlive the watch.
    const Options& options_;
    pid_t child_;
    LineReader reports_;
    LineReader console_;
    std::ofstream log_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastProgress_ = started_;
    long events_ = 0;
    // Empty before the first beat and after a rest. The heartbeat is not checked then, which
    // leaves the program time to start and to shut down.
    std::optional<Clock::time_point> lastBeat_;
    std::optional<Clock::time_point> lastEvent_;
    // Set by the first line of a sanitizer's report and not cleared again. From then on the
    // report's own limit replaces those for beats, inputs and the whole run.
    std::optional<Clock::time_point> reportSince_;
    // Set when `stop` ends the child: the limits are not checked again, and the way the child
    // ended is no longer judged.
    bool killed_ = false;

    std::deque<std::string> history_;
    std::deque<std::string> consoleTail_;
    std::vector<std::string> infos_;
    std::vector<std::string> sanitizer_;
    std::map<std::string, int> seen_;  ///< Of each failure's text: how often it came.
    // The distinct failures in the order in which they came.
    std::vector<std::pair<std::string, std::string>> failures_;
};

int Watch::run() {
    std::cout << "qoru-monkey: seed " << options_.seed << ", ";
    if (options_.events > 0) std::cout << options_.events << " events";
    if (options_.events > 0 && options_.duration.count() > 0) std::cout << " or ";
    if (options_.duration.count() > 0) std::cout << options_.duration.count() << " s";
    std::cout << ", " << options_.faultRate * 100 << "% of requests spoilt; the whole story in "
              << options_.log.toStdString() << std::endl;

    int status = 0;
    // WNOHANG makes this return at once while the child runs. When it gives the child's number,
    // the child has been collected and `status` is valid.
    while (waitpid(child_, &status, WNOHANG) != child_) {
        pollfd waits[] = {{.fd = reports_.fd(), .events = POLLIN}, {.fd = console_.fd(), .events = POLLIN}};
        // The timeout lets `checkTime` run about five times a second even when both pipes are
        // silent, as they are in a hang.
        poll(waits, 2, 200);
        reports_.read([this](const std::string& line) { takeReport(line); });
        console_.read([this](const std::string& line) { takeConsole(line); });
        checkTime();
    }
    // What is still in the pipes; programs that it started may hold them open.
    const auto deadline = Clock::now() + 2s;
    while ((reports_.fd() >= 0 || console_.fd() >= 0) && Clock::now() < deadline) {
        pollfd waits[] = {{.fd = reports_.fd(), .events = POLLIN}, {.fd = console_.fd(), .events = POLLIN}};
        poll(waits, 2, 100);
        reports_.read([this](const std::string& line) { takeReport(line); });
        console_.read([this](const std::string& line) { takeConsole(line); });
    }
    // A negative number addresses a process group, so this relies on the child leading a group of
    // its own. The child itself is gone by now; this ends what it started and left running in that
    // group.
    kill(-child_, SIGKILL);
    // Comes after the pipes are drained, because `finish` depends on whether a failure has been
    // reported.
    finish(status);
    return tell();
}

void Watch::takeReport(const std::string& line) {
    const size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string text = space == std::string::npos ? std::string() : line.substr(space + 1);
    // Beats and rests only move the heartbeat. They are neither logged nor kept, as they would
    // crowd out the inputs.
    if (kind == "beat" || kind == "rest") {
        lastBeat_ = kind == "beat" ? std::optional(Clock::now()) : std::nullopt;
        return;
    }
    logLine(kind, ' ', text);
    if (kind == "event" || kind == "note") {
        if (kind == "event") {
            lastEvent_ = Clock::now();
            ++events_;
        }
        history_.push_back(kind == "event" ? "#" + text : "    · " + text);
        while (history_.size() > kEventsTold) history_.pop_front();
    } else if (kind == "fail") {
        // The first word is the kind and the rest is the text, which may be empty.
        const size_t split = text.find(' ');
        fail(text.substr(0, split), split == std::string::npos ? std::string() : text.substr(split + 1));
    } else if (kind == "info") {
        infos_.push_back(text);
    }
}

void Watch::takeConsole(const std::string& line) {
    logLine("| ", line);
    consoleTail_.push_back(line);
    while (consoleTail_.size() > kConsoleTold) consoleTail_.pop_front();
    // Only the first such line becomes a failure, so the summary that closes a report does not
    // count as another one.
    if (isSanitizerReport(line) && !reportSince_) {
        reportSince_ = Clock::now();
        fail("sanitizer", line);
    }
    // Once a report has begun, each console line is taken as part of it, starting with the one
    // that began it, up to 400 lines.
    if (reportSince_ && sanitizer_.size() < 400) sanitizer_.push_back(line);
}

void Watch::checkTime() {
    const auto now = Clock::now();
    if (now - lastProgress_ >= kProgressEvery) {
        lastProgress_ = now;
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - started_).count();
        std::cout << "  " << minutes << " min: " << events_ << " inputs" << std::endl;
    }
    if (killed_) return;
    if (reportSince_) {
        // A report is being written, and the program ends when it is done.
        if (now - *reportSince_ > kReportLimit) stop("hang", "the sanitizer's report never ended", false);
        return;
    }
    if (lastBeat_ && now - *lastBeat_ > options_.hangLimit) {
        const auto still = std::chrono::duration_cast<std::chrono::milliseconds>(now - *lastBeat_);
        stop("hang", "the UI thread did not answer for " + std::to_string(still.count()) + " ms", true);
    } else if (lastEvent_ && now - *lastEvent_ > kInputLimit) {
        stop("hang", "an input has not come back for two minutes, though the UI thread answers", true);
    } else if (now - started_ > options_.duration + kSpareTime + std::chrono::minutes(options_.events / 100)) {
        // Each full hundred of events allows one more minute. With 1000 events and a duration of
        // 60 s the limit is 1 + 5 + 10 = 16 minutes.
        stop("hang", "the run went on far beyond its time", true);
    }
}

void Watch::stop(const std::string& kind, const std::string& text, bool backtrace) {
    killed_ = true;
    fail(kind, text);
    if (backtrace) {
        // The stack has to be read before the kill, as the debugger can only attach to a living
        // process.
        const std::string stack = backtraceOf(child_);
        logLine("the UI thread's stack:\n", stack);
        failures_.back().second += "\n  the UI thread's stack:\n" + stack;
    }
    kill(-child_, SIGKILL);
}

void Watch::fail(const std::string& kind, const std::string& text) {
    // A repeated failure raises its count and is logged again, but gets one entry in the list.
    if (seen_[kind + ' ' + text]++ == 0) failures_.emplace_back(kind, text);
    logLine("FAILURE ", kind, ": ", text);
}

void Watch::finish(int status) {
    // The supervisor's own SIGKILL would otherwise be told as a crash.
    if (killed_) return;
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        fail("crash",
             std::string("the program died of signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")");
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && failures_.empty()) {
        // A status other than 0 is a fault of its own only if nothing else was reported. A program
        // that reports a failure and then exits with 1 is told once, while death by a signal is
        // added in either case.
        fail("exit", "the program ended with status " + std::to_string(WEXITSTATUS(status)));
    }
}

// The infos are printed whether the run passed or not. The sanitizer's report, the history and the
// console follow only after a failure.
int Watch::tell() {
    for (const std::string& info : infos_) std::cout << info << '\n';
    if (failures_.empty()) {
        std::cout << "qoru-monkey: seed " << options_.seed << " passed" << std::endl;
        return EXIT_SUCCESS;
    }
    std::cout << "\nqoru-monkey: seed " << options_.seed << " FAILED, " << failures_.size() << " fault(s):\n";
    for (const auto& [kind, text] : failures_) {
        const int times = seen_[kind + ' ' + text];
        std::cout << "* " << kind << ": " << text << (times > 1 ? " (" + std::to_string(times) + " times)" : "")
                  << '\n';
    }
    if (!sanitizer_.empty()) {
        std::cout << "\nthe sanitizer's report:\n";
        for (const std::string& line : sanitizer_) std::cout << "  " << line << '\n';
    }
    std::cout << "\nthe last " << history_.size() << " inputs and what came of them:\n";
    for (const std::string& line : history_) std::cout << "  " << line << '\n';
    std::cout << "\nthe end of the console:\n";
    for (const std::string& line : consoleTail_) std::cout << "  | " << line << '\n';
    std::cout << "\nto try again: qoru-monkey --seed " << options_.seed << " (the log: " << options_.log.toStdString()
              << ")" << std::endl;
    return EXIT_FAILURE;
}

}  // namespace

int supervise(const Options& options, pid_t child, int reports, int console) {
    // Blocks until the child has ended and has been collected.
    return Watch(options, child, reports, console).run();
}

}  // namespace qoru::monkey
