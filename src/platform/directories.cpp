#include "platform/directories.h"

#include <QStandardPaths>

#include "utils/text.h"

namespace qoru {

// Not the locations named after the running application: the probe shares the program's directories.

QString applicationSupportDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/qoru"_s;
}

QString temporaryDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/qoru"_s;
}

}  // namespace qoru
