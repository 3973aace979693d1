/*
 * Runs the linked scenarios under a Qt application without a window.
 */
#include <QCoreApplication>

#include "bench.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return qoru::bench::run(argc, argv);
}
