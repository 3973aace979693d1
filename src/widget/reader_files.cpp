/*
 * Names the folders for backgrounds and fonts, and makes a font file usable under its file name.
 * loadFontFile() reads the bytes through the pool, registers them with Qt and maps the name to the
 * family found inside.
 */
#include "widget/reader_files.h"

#include <QFontDatabase>

#include "utils/async.h"
#include "utils/cache_util.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {

QString novelBackgroundDir() {
    return CacheUtil(u"novelBackground"_s).cacheDir();
}

QString fontDir() {
    return CacheUtil(u"font"_s, true).cacheDir();
}

QCoro::Task<bool> loadFontFile(QString name) {
    if (!name.contains(u'.')) co_return false;
    // The folder is the user's, and may hold anything under a font's name.
    const auto read = [path = fontDir() + name] {
        try {
            return readRegularFile(path, kMaxFontFileBytes);
        } catch (const FileError& error) {
            // A file that can't be read ends like an empty one: logged here, then false below.
            logLine(errorText(error));
            return QByteArray();
        }
    };
    const QByteArray bytes = co_await runInPool(read);
    if (bytes.isEmpty()) co_return false;
    // Data that Qt can't load gives the id −1, which has no families.
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes));
    if (families.isEmpty()) co_return false;
    // From here on, a QFont that asks for `name` gets the file's first family.
    QFont::insertSubstitution(name, families.first());
    co_return true;
}

}  // namespace qoru
