// The runtime's shutdown releases the modules kept for declared functions. A
// binary of its own, since the shutdown runs once in a process.
#include <gtest/gtest.h>

#include <iterator>

#include "dll_test_support.h"
#include "runtime/exit.h"

TEST(DllShutdown, KeptModulesAreReleasedByTheRuntimeShutdown) {
  const std::string path = dlltest::TestLibPath();
  const DllCommand commands[] = {{path.c_str(), "KsTakesTwo"}, {path.c_str(), "KsTakesNone"}};
  dlltest::RecordingLoader loader;
  InstallDllCommands(DllCommandTable{commands, static_cast<int32_t>(std::size(commands))});
  ResolveDllCommand(0);
  ResolveDllCommand(1);
  ASSERT_NE(GetModuleHandleA(path.c_str()), nullptr);

  RuntimeShutdown();
  EXPECT_EQ(dlltest::RecordingLoader::record().releases, dlltest::RecordingLoader::record().loaded);
  EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);
}
