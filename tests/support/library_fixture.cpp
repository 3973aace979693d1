/*
 * Closes the library before opening it, so that restart() serves both the set-up and a simulated
 * second start.
 */
#include "support/library_fixture.h"

#include "database/data_base_utils.h"
#include "support/network.h"

namespace qoru {

void LibraryTest::SetUp() {
    startNetwork();
    restart();
}

void LibraryTest::TearDown() {
    DataBaseUtils::close();
    QCoreApplication::processEvents();
}

void LibraryTest::restart() {
    DataBaseUtils::close();
    await(DataBaseUtils::init());
}

}  // namespace qoru
