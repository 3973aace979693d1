// The program as its own main starts it, telling when the home page is on the screen.

#include "first_frame.h"
#include "my_app.h"
#include "page/loading/app_loading_controller.h"
#include "widget/gui_application.h"

int main(int argc, char** argv) {
    const qoru::GuiApplication application(argc, argv);
    qoru::MyApp app;
    const auto* const loading = app.navigator().top<qoru::AppLoadingController>();
    qoru::bench::announceFirstFrame(app.window(), [loading] { return loading->home() != nullptr; });
    return QCoreApplication::exec();
}
