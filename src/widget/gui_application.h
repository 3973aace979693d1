#pragma once

#include <QGuiApplication>

#include "platform/shared_gl_context.h"

namespace qoru {

/// The application object of everything that shows the program's views: its locale, font and style, and
/// the OpenGL context that the windows share with the web view.
class GuiApplication : public QGuiApplication {
public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication() override;
    Q_DISABLE_COPY_MOVE(GuiApplication)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SharedGlContext sharedGlContext_;
};

}  // namespace qoru
