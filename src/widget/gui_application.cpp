#include "widget/gui_application.h"

#include <QFont>
#include <QQuickStyle>
#include <QQuickWindow>

#include "platform/fonts.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr int kFontPixelSize = 14;

/// What has to be set before the application object exists.
int& prepared(int& argc) {
    // The web view's plug-in is loaded later, and needs this from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return argc;
}

QFont interfaceFont() {
    QFont font(kDefaultFontFamily);
    font.setPixelSize(kFontPixelSize);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

}  // namespace

GuiApplication::GuiApplication(int& argc, char** argv) : QGuiApplication(prepared(argc), argv) {
    setApplicationName(u"qoru"_s);
    setDesktopFileName(u"qoru"_s);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    setFont(interfaceFont());
    QQuickStyle::setStyle(u"Material"_s);
    // Small ideographs are crisper this way, and cheaper than thousands of distance fields.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
}

}  // namespace qoru
