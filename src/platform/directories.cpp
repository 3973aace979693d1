#include "platform/directories.h"

#include <QDir>
#include <QStandardPaths>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {

// Not the locations named after the running application: the probe shares the program's directories.

QString applicationSupportDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/qoru"_s;
}

QString temporaryDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/qoru"_s;
}

void removeTemporaryFolder(const QString& name) {
    QDir folder(QDir(temporaryDirectory()).filePath(name));
    if (!folder.removeRecursively()) throw FileError(u"无法删除 "_s + folder.path());
}

QString shareDirectory() {
    return QDir(temporaryDirectory()).filePath(kShareCacheFolder);
}

}  // namespace qoru
