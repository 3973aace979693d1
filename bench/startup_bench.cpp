/*
 * Compares how long two separate programs take to show their first frame, and how much memory they
 * then hold: an empty Material window and the app's home page. Each start launches a fresh process
 * and takes its first output as the sign that the frame is on the screen. The two take turns over
 * 11 rounds, so that a change in the machine's load touches both alike.
 */
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>

#include "support/bench.h"
#include "support/private_display.h"

namespace qoru {
namespace {

constexpr int kRuns = 11;

struct Start {
    double milliseconds;
    double megabytes;
};

Start start(const QString& program) {
    QProcess process;
    const double milliseconds = bench::milliseconds([&] {
        process.start(QCoreApplication::applicationDirPath() + u'/' + program, {});
        if (!process.waitForReadyRead()) qFatal("%s showed no frame", qPrintable(program));
    });
    // Read while the process is still alive, because its entry under /proc goes away with it.
    const double megabytes = bench::residentMegabytes(QString::number(process.processId()));
    process.kill();
    // Waits for the end, so that a dying process does not slow the next start.
    process.waitForFinished();
    return {milliseconds, megabytes};
}

// Sorts a copy by the chosen member. The median time and the median memory may therefore come from
// different runs.
double median(std::vector<Start> starts, double Start::*figure) {
    std::ranges::sort(starts, {}, figure);
    return starts[starts.size() / 2].*figure;
}

QORU_BENCH(startUp) {
    const PrivateDisplay display;
    std::vector<Start> empty;
    std::vector<Start> home;
    for (int run = 0; run < kRuns; ++run) {
        empty.push_back(start(u"empty_window"_s));
        home.push_back(start(u"home_window"_s));
    }
    const double emptyTime = median(empty, &Start::milliseconds);
    const double homeTime = median(home, &Start::milliseconds);
    const double homeMemory = median(home, &Start::megabytes);
    bench::note(u"Start-up: an empty Material window's first frame"_s, emptyTime, u"ms"_s);
    bench::note(u"Start-up: the home page's first frame"_s, homeTime, u"ms"_s);
    bench::report(u"Start-up: the home page against the empty window"_s, homeTime / emptyTime, 1.5, u"x"_s);
    bench::note(u"Start-up: memory at the home page"_s, homeMemory, u"MB"_s);
    bench::report(u"Start-up: memory beyond the empty window's"_s, homeMemory - median(empty, &Start::megabytes), 60,
                  u"MB"_s);
}

}  // namespace
}  // namespace qoru
