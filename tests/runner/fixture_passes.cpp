// Two tests that pass: the run every mode of the runner must let through.
#include <gtest/gtest.h>

#include "fixture.h"

TEST(Fixture, Passes) { EXPECT_EQ(1 + 1, 2); }
TEST(Fixture, PassesToo) { SUCCEED(); }
