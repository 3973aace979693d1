#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

#include "support/waiting.h"
#include "utils/text.h"

/// Defines a scenario. It runs once, in a TemporaryHome of its own, and reports its figures.
#define QORU_BENCH(name)                                                     \
    void name();                                                             \
    [[maybe_unused]] const bool name##Added = qoru::bench::add(#name, name); \
    void name()

namespace qoru::bench {

bool add(const char* name, void (*scenario)());

/// Runs the scenarios that --benchmark_filter picks. Fails when a figure missed its target.
int run(int argc, char** argv);

/// Prints a figure beside the most it may be.
void report(const QString& what, double figure, double atMost, const QString& unit);

/// Prints a figure that has no target of its own.
void note(const QString& what, double figure, const QString& unit);

double milliseconds(const std::function<void()>& work);
double medianMilliseconds(int runs, const std::function<void()>& work);

/// The processor time that this thread has used.
double threadMilliseconds();

/// Of this process, or of the one with that id.
double residentMegabytes(const QString& process = u"self"_s);

/// The longest time for which the event loop did not come round while it lived.
class StallMeter {
public:
    StallMeter();
    double longestMilliseconds() const;

    /// The same in this thread's processor time, which leaves out waiting for a core or for the renderer.
    double longestWorkMilliseconds() const { return longestWork_; }

private:
    QTimer pulse_;
    QElapsedTimer sincePulse_;
    qint64 longestNanoseconds_ = 0;
    double workedAtPulse_ = threadMilliseconds();
    double longestWork_ = 0;
};

}  // namespace qoru::bench
