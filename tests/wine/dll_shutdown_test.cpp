// The runtime's shutdown releases the modules kept for declared functions. A
// binary of its own, since the shutdown runs once in a process.
#include <gtest/gtest.h>

#include "dll_test_support.h"
#include "runtime/exit.h"

TEST(DllShutdown, KeptModulesAreReleasedByTheRuntimeShutdown) {
  const std::string path = dlltest::TestLibPath();
  const char* libraries[] = {path.c_str(), path.c_str()};
  const char* functions[] = {"KsTakesTwo", "KsTakesNone"};
  dlltest::RecordingLoader loader;
  InstallDllCommands(DllCommandTable{2, libraries, functions});
  ResolveDllCommand(0);
  ResolveDllCommand(1);
  ASSERT_NE(GetModuleHandleA(path.c_str()), nullptr);

  RuntimeShutdown();
  EXPECT_EQ(dlltest::RecordingLoader::record().releases, dlltest::RecordingLoader::record().loaded);
  EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);
}
