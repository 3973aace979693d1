/*
 * Runs the app inside Qt's event loop, and logs an exception that reaches it before exiting with
 * failure.
 */
#include "my_app.h"
#include "utils/error.h"
#include "widget/gui_application.h"

int main(int argc, char** argv) {
    const qoru::GuiApplication application(argc, argv);
    try {
        // Declared after the application object, so it is destroyed first.
        const qoru::MyApp app;
        QObject::connect(&app, &qoru::MyApp::finished, &application, [] { QCoreApplication::exit(); });
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        qCritical("%s", qPrintable(qoru::errorText(error)));
        return EXIT_FAILURE;
    }
}
