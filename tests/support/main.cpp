/*
 * Runs the tests under a QCoreApplication; joinEndedThreads, declared first, is destroyed last.
 */
#include <QCoreApplication>

#include "support/testing.h"
#include "support/thread_ends.h"

int main(int argc, char** argv) {
    const qoru::JoinEndedThreads joinEndedThreads;
    const QCoreApplication application(argc, argv);
    return qoru::runTests(argc, argv);
}
