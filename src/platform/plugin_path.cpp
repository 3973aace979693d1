/*
 * Finds a library by trying three folders in order, each relative to the program's own.
 */
#include "platform/plugin_path.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {

QString pluginPath(const QString& name) {
    const QString fileName = u"lib%1.so"_s.arg(name);
    for (const auto folder : {"/"_L1, "/../lib/qoru/"_L1, "/../../bin/"_L1}) {
        const QFileInfo file(QCoreApplication::applicationDirPath() + folder + fileName);
        // The first hit wins, and its path comes back without ".." or symbolic links.
        if (file.isFile()) return file.canonicalFilePath();
    }
    throw FileError(u"找不到组件: "_s + fileName);
}

}  // namespace qoru
