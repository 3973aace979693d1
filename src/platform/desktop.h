#pragma once

#include <QString>

class QUrl;

// What the program asks of the desktop around it. These need the GUI application object.

namespace qoru {

/// Shows a web page in the user's browser; false when none could be started. Addresses come from sites,
/// so only http and https ones are opened: any other scheme could start a program.
bool openInBrowser(const QUrl& url);

/// Shows a folder in the file manager; false when none could be started.
bool openFolder(const QString& path);

void setClipboardText(const QString& text);
QString clipboardText();

}  // namespace qoru
