// The main of tests that show views. Each process has a display of its own, and a QML warning fails the test.

#include <QRegularExpression>

#include "support/private_display.h"
#include "support/temporary_home.h"
#include "support/testing.h"
#include "support/thread_ends.h"
#include "widget/gui_application.h"

namespace {

using namespace Qt::StringLiterals;

QtMessageHandler printMessage = nullptr;

void failOnQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const QRegularExpression aboutQml(uR"(\.qml\b|\bQML\b|QQml|QQuick|^qt\.(qml|quick)|<Unknown File>)"_s);
    const QString described = u"%1 %2 %3"_s.arg(context.category, context.file, message);
    if ((type == QtWarningMsg || type == QtCriticalMsg) && described.contains(aboutQml)) {
        ADD_FAILURE() << "QML warning: " << message;
    } else {
        printMessage(type, context, message);
    }
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
/// Keeps libraries loaded to the end: what an unloaded one's globals pointed to would count as leaked.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif

int main(int argc, char** argv) {
    if (std::find(argv, argv + argc, std::string_view("--gtest_list_tests")) != argv + argc) {
        return qoru::runTests(argc, argv);
    }
    const qoru::TemporaryHome home;
    const qoru::PrivateDisplay display;
    const qoru::JoinEndedThreads joinEndedThreads;
    const qoru::GuiApplication application(argc, argv);
    printMessage = qInstallMessageHandler(failOnQmlWarning);
    return qoru::runTests(argc, argv);
}
