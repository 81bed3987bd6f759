// A test that ends the process with exit code 0 in its middle, through the
// runtime's own exit: the tests after it never run, and no results are written.
#include <gtest/gtest.h>

#include "fixture.h"
#include "runtime/exit.h"

TEST(Fixture, Passes) { SUCCEED(); }
TEST(Fixture, ExitsInTheMiddle) { ExitProgram(0); }
TEST(Fixture, NeverRuns) { FAIL() << "ran after the exit"; }
