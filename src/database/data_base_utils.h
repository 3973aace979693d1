#pragma once

#include "database/database.h"

namespace qoru {

/// Starts and ends the one database that all repositories work on.
class DataBaseUtils {
public:
    DataBaseUtils() = delete;

    /// Opens the database, runs the one migration step that is due, and loads the settings. A record
    /// that the step cannot read is left as it was, and a toast counts such records. Fails when the file
    /// cannot be opened or the step cannot store; nothing is deleted then, and the same step runs again
    /// at the next start.
    static QCoro::Task<> init();

    /// Finishes the writes already asked for and closes the file. Also happens by itself when the
    /// application object goes.
    static void close();

    static Database& database();

    /// Where the file is.
    static QString path();
};

}  // namespace qoru
