#include <gtest/gtest.h>

#include "fault_capture.h"
#include "runtime/exit.h"

#if KS_HOST_DEATH_TESTS
namespace {
void First() { fprintf(stderr, "first;"); }
void Second() { fprintf(stderr, "second;"); }
void Teardown() { fprintf(stderr, "teardown;"); }
}  // namespace

TEST(ExitDeathTest, CleanupsRunOnceInRegistrationOrderBeforeTheTeardown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    AddRuntimeTeardown({Teardown});
    AddExitCleanup(First);
    AddExitCleanup(Second);
    AddExitCleanup(First);  // already listed
    ExitProgram(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^first;second;teardown;$");
}
#endif
