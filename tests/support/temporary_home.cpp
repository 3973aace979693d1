/*
 * Sets HOME and the runtime folder to one fresh directory and unsets the other XDG variables,
 * whose defaults then lie below that HOME.
 */
#include "support/temporary_home.h"

#include <QFile>

namespace qoru {

TemporaryHome::TemporaryHome() {
    if (!directory_.isValid()) qFatal("no temporary folder: %s", qPrintable(directory_.errorString()));
    const QByteArray home = QFile::encodeName(directory_.path());
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", home);
    for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) qunsetenv(name);
}

}  // namespace qoru
