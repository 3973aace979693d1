#pragma once

#include "support/testing.h"
#include "utils/async.h"

namespace qoru {

/// A test on a new, empty library and a running network, started as the program starts them.
class LibraryTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Closes the library and opens it again, as the next start would.
    static void restart();
};

}  // namespace qoru
