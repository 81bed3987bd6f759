// A test that never returns, the way a test does that reaches an error box of
// the runtime: the runner's deadline must end it.
#include <gtest/gtest.h>

#include "fixture.h"

#if defined(_WIN32)
TEST(Fixture, Hangs) { MessageBoxA(nullptr, "a box that nobody closes", "fixture_hangs", MB_ICONERROR); }
#else
#include <unistd.h>
TEST(Fixture, Hangs) {
  for (;;) pause();
}
#endif
