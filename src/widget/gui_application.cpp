#include "widget/gui_application.h"

#include <QFont>
#include <QFontDatabase>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <thread>

#include "platform/fonts.h"
#include "platform/shared_gl_context.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr int kFontPixelSize = 14;

/// Reads fontconfig's configuration and the caches of every font, which the first text needs. Nothing of the
/// application object's own setting up does, so it is done beside that.
std::thread& fontconfigReader() {
    static std::thread reader;
    return reader;
}

/// What has to be set before the application object exists.
int& prepared(int& argc) {
    SharedGlContext::prepare();
    if (!fontconfigReader().joinable()) fontconfigReader() = std::thread([] { FcInit(); });
    // The web view's plug-in is loaded later, and draws into the windows' OpenGL contexts.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return argc;
}

QFont interfaceFont() {
    QFont font(kDefaultFontFamily);
    font.setPixelSize(kFontPixelSize);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

/// The icons' package installs them as TrueType and as WOFF2, and Qt takes the one that fontconfig lists last,
/// the WOFF2. FreeType unpacks that anew in every thread that draws text, which costs fifty times what opening
/// the TrueType file does. A font of the program's own outranks the system's of the same family.
void preferTrueTypeIcons() {
    const QString file =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               u"fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"_s);
    if (file.isEmpty()) return;
    // Fonts added before the system's are read are listed before them, and lose.
    QFontDatabase::hasFamily(u"Material Icons"_s);
    QFontDatabase::addApplicationFont(file);
}

}  // namespace

GuiApplication::GuiApplication(int& argc, char** argv) : QGuiApplication(prepared(argc), argv) {
    setApplicationName(u"qoru"_s);
    setDesktopFileName(u"qoru"_s);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // The font database's first use reads fontconfig too, and would read it all again beside the reader.
    if (fontconfigReader().joinable()) fontconfigReader().join();
    setFont(interfaceFont());
    preferTrueTypeIcons();
    QQuickStyle::setStyle(u"Material"_s);
    // Small ideographs are crisper this way, and cheaper than thousands of distance fields.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    installEventFilter(this);
}

bool GuiApplication::eventFilter(QObject* watched, QEvent* event) {
    // A window's surface comes before its scene graph makes an OpenGL context.
    if (event->type() == QEvent::PlatformSurface && watched->isWindowType()) {
        removeEventFilter(this);
        SharedGlContext::handOver();
    }
    return QGuiApplication::eventFilter(watched, event);
}

GuiApplication::~GuiApplication() = default;

}  // namespace qoru
