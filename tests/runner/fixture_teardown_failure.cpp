// A failure in a suite's teardown: GoogleTest puts it in no results file, only
// in its exit status.
#include <gtest/gtest.h>

#include "fixture.h"

struct Fixture : testing::Test {
  static void TearDownTestSuite() { ADD_FAILURE() << "the suite's teardown failed"; }
};

TEST_F(Fixture, Passes) { SUCCEED(); }
