#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

namespace qoru::monkey {

/// What one run is to do, as its command line says.
struct Options {
    std::uint64_t seed = 0;
    qint64 events = 0;                 ///< 0: as many as fit in `duration`.
    std::chrono::seconds duration{0};  ///< 0: until `events` have been sent.
    std::chrono::milliseconds hangLimit{5000};
    double faultRate = 0.3;  ///< The share of requests that the site spoils.
    bool keepGoing = false;  ///< Runs on after a failure that does not end the program.
    QString log;             ///< Where the whole story goes.
    QString screenshots;     ///< Where a failure's picture goes.
};

/// Parses the command line; prints the usage and exits on a mistake.
Options parseOptions(int argc, char** argv);

}  // namespace qoru::monkey
