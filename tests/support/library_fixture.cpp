#include "support/library_fixture.h"

#include "database/data_base_utils.h"

namespace qoru {

void LibraryTest::SetUp() {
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
