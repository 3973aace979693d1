#include "support/file_manager.h"

#include <QDesktopServices>

namespace qoru {

FileManager::FileManager() {
    QDesktopServices::setUrlHandler("file", this, "open");
}

FileManager::~FileManager() {
    QDesktopServices::unsetUrlHandler("file");
}

}  // namespace qoru
