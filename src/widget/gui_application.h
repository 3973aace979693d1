#pragma once

#include <QGuiApplication>

namespace qoru {

/// The application object of everything that shows the program's views: its locale, font and style.
class GuiApplication : public QGuiApplication {
public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication() override;
    Q_DISABLE_COPY_MOVE(GuiApplication)
};

}  // namespace qoru
