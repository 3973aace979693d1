/*
 * Holds the frame that the scenarios run in and the instruments they measure with. Scenarios
 * register through add() before main, and run() then executes them with Google Benchmark's own
 * report silenced. Their figures go out through report() and note(), and a missed target is
 * remembered in a flag that becomes the exit code.
 */
#include "bench.h"

#include <QLoggingCategory>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

#include "support/temporary_home.h"

namespace qoru::bench {
namespace {

// Once set it stays set, so one missed target fails the whole run.
bool missedATarget = false;

/// The scenarios print their own figures; how long a whole scenario took says nothing.
class SilentReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

void print(const QString& what, double figure, const QString& unit, const QString& verdict) {
    std::printf("%-76s %9.3f %-6s %s\n", qPrintable(what), figure, qPrintable(unit), qPrintable(verdict));
    std::fflush(stdout);
}

}  // namespace

// Returns a value so that a namespace-scope variable can be initialized with it, which is how
// QORU_BENCH registers before main.
bool add(const char* name, void (*scenario)()) {
    const auto runOnce = [scenario](benchmark::State& state) {
        // Lives around the loop, so the home is set up and removed outside the scenario itself.
        const TemporaryHome home;
        while (state.KeepRunning()) scenario();
    };
    benchmark::RegisterBenchmark(name, runOnce)->Iterations(1);
    return true;
}

int run(int argc, char** argv) {
    QLoggingCategory::setFilterRules(u"qoru.info=false"_s);
    benchmark::Initialize(&argc, argv);
    SilentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return missedATarget ? 1 : 0;
}

void report(const QString& what, double figure, double atMost, const QString& unit) {
    // A figure that is not a number fails this comparison too and counts as missed.
    const bool met = figure <= atMost;
    missedATarget |= !met;
    print(what, figure, unit, u"at most %1%2"_s.arg(atMost).arg(met ? "" : "  MISSED"));
}

void note(const QString& what, double figure, const QString& unit) {
    print(what, figure, unit, {});
}

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double medianMilliseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times(runs);
    std::generate(times.begin(), times.end(), [&] { return milliseconds(work); });
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double residentMegabytes(const QString& process) {
    double size = 0;
    double residentPages = 0;
    std::ifstream(u"/proc/%1/statm"_s.arg(process).toStdString()) >> size >> residentPages;
    // The second field of statm counts resident pages: 5,120 pages of 4,096 bytes are 20 MB. If
    // the file cannot be read, the result is 0.
    return residentPages * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

StallMeter::StallMeter() {
    QObject::connect(&pulse_, &QTimer::timeout, [this] {
        // The gap between two pulses is the stall, so even an idle loop shows about the timer's
        // interval of 1 ms.
        longestNanoseconds_ = std::max(longestNanoseconds_, sincePulse_.nsecsElapsed());
        sincePulse_.start();
        const double worked = threadMilliseconds();
        // The exchange stores the new reading and hands back the last one, which leaves the
        // processor time used between the two pulses.
        longestWork_ = std::max(longestWork_, worked - std::exchange(workedAtPulse_, worked));
    });
    pulse_.setTimerType(Qt::PreciseTimer);
    pulse_.start(1);
    sincePulse_.start();
}

double StallMeter::longestMilliseconds() const {
    // Includes the time since the last pulse, so that a stall still going on when this is called
    // counts.
    return double(std::max(longestNanoseconds_, sincePulse_.nsecsElapsed())) / 1e6;
}

}  // namespace qoru::bench
