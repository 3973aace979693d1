#include "support/file_manager.h"

#include <QDesktopServices>

namespace qoru {

FileManager::FileManager(Behaviour behaviour) {
    // QDesktopServices::openUrl is false when the handler's method cannot be called.
    QDesktopServices::setUrlHandler("file", this, behaviour == opens ? "open" : "noSuchMethod");
}

FileManager::~FileManager() {
    QDesktopServices::unsetUrlHandler("file");
}

}  // namespace qoru
