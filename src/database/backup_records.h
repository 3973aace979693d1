#pragma once

#include "utils/json.h"

namespace qoru {

/// A collection as an entry of a backup holds it. A damaged record does not keep the others out of the
/// backup: it is left out, and counted.
struct BackupRecords {
    Json json;
    qsizetype unreadable = 0;
};

}  // namespace qoru
