// A test that fails; with KS_FIXTURE_CRASH_AT_EXIT=1 the run then ends as if
// Wine crashed at exit, which must not be forgiven.
#include <gtest/gtest.h>

#include "fixture.h"

TEST(Fixture, Passes) { SUCCEED(); }
TEST(Fixture, Fails) { EXPECT_EQ(1 + 1, 3) << "on purpose"; }
