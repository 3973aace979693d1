#include <QCoreApplication>

#include "support/testing.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return qoru::runTests(argc, argv);
}
