/*
 * Thin calls into Qt's desktop services and clipboard, with a check of the scheme before a web
 * address is opened.
 */
#include "platform/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace qoru {

bool openInBrowser(const QUrl& url) {
    return (url.scheme() == u"http" || url.scheme() == u"https") && QDesktopServices::openUrl(url);
}

bool openFolder(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

}  // namespace qoru
