// The main of tests that need a hidden web view but no display.

#include <QGuiApplication>

#include "support/temporary_home.h"
#include "support/testing.h"
#include "support/thread_ends.h"

int main(int argc, char** argv) {
    const qoru::TemporaryHome home;
    const qoru::JoinEndedThreads joinEndedThreads;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return qoru::runTests(argc, argv);
}
