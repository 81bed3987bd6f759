// Resolution of declared functions: where libraries come from, in what order
// the fallback libraries are tried, what is kept, and that nothing is loaded
// twice or for an entry never called. The fatal cases live in the drills.
#include <gtest/gtest.h>

#include <utility>

#include "common/declared_functions.h"
#include "dll_test_support.h"
#include "ks_testlib.h"

namespace {
using dlltest::Lower;
using dlltest::RecordingLoader;

constexpr FaultPosition kSite{0x04E00001, 0x10};
const char* const kFallbacks[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                  "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

class DllCommandTest : public ::testing::Test {
 protected:
  void Install(std::vector<std::pair<std::string, std::string>> entries) {
    ReleaseDllCommands();
    entries_ = std::move(entries);
    commands_.clear();
    for (const auto& [library, function] : entries_) commands_.push_back({library.c_str(), function.c_str()});
    InstallDllCommands(DllCommandTable{commands_.data(), static_cast<int32_t>(commands_.size())});
  }
  void TearDown() override { ReleaseDllCommands(); }

  static const dlltest::Record& rec() { return RecordingLoader::record(); }
  static std::string InSystem(const std::string& name) { return dlltest::SystemDirectory() + "\\" + name; }

  RecordingLoader loader_;
  std::vector<std::pair<std::string, std::string>> entries_;
  std::vector<DllCommand> commands_;
};

TEST_F(DllCommandTest, EmptyLibraryNameTriesFallbacksInOrderAndKeepsTheOneThatHasIt) {
  struct Case {
    const char* function;
    size_t keptAt;  // index into kFallbacks
  };
  const Case cases[] = {
      {"GetTickCount", 0},         {"CreateSolidBrush", 1},   {"MessageBoxTimeoutA", 2},
      {"CryptAcquireContextA", 3}, {"WNetGetConnectionA", 4}, {"ShellExecuteA", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    Install({{"", c.function}});
    RecordingLoader::record() = {};
    void* address = ResolveDllCommand(0);

    std::vector<std::string> expectedLoads;
    for (size_t i = 0; i <= c.keptAt; ++i) expectedLoads.push_back(InSystem(kFallbacks[i]));
    EXPECT_EQ(rec().loads, expectedLoads);
    // Every library passed over is released again; the one that has it stays.
    std::vector<void*> passedOver(rec().loaded.begin(), rec().loaded.begin() + c.keptAt);
    EXPECT_EQ(rec().releases, passedOver);
    EXPECT_EQ(Lower(dlltest::FileOfAddress(address)), Lower(InSystem(kFallbacks[c.keptAt])));
    EXPECT_EQ(address, GetProcAddress(GetModuleHandleA(kFallbacks[c.keptAt]), c.function));

    ReleaseDllCommands();
    ASSERT_EQ(rec().releases.size(), c.keptAt + 1);
    EXPECT_EQ(rec().releases.back(), rec().loaded.back());
  }
}

TEST_F(DllCommandTest, DeclaredKernelEntriesLoadFromSystemDirectoryAndAreReleasedOnce) {
  InstallDllCommands(DeclaredFunctionTable);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  for (int32_t i = kGetSystemDirectoryA; i <= kFreeLibrary; ++i) {
    SCOPED_TRACE(DeclaredFunctions[i].function);
    EXPECT_EQ(ResolveDllCommand(i), GetProcAddress(kernel, DeclaredFunctions[i].function));
  }
  // Entry 5 names kernel32 without its extension; it goes to the loader so.
  const std::string kernelDll = InSystem("kernel32.dll");
  EXPECT_EQ(rec().loads, (std::vector<std::string>{kernelDll, kernelDll, kernelDll, kernelDll, kernelDll,
                                                   InSystem("kernel32")}));
  EXPECT_TRUE(rec().releases.empty());

  ReleaseDllCommands();
  EXPECT_EQ(rec().releases, rec().loaded);
  ReleaseDllCommands();
  EXPECT_EQ(rec().releases.size(), 6u) << "a module released twice";
}

TEST_F(DllCommandTest, EntriesNeverCalledLoadNothing) {
  InstallDllCommands(DeclaredFunctionTable);
  ReleaseDllCommands();
  EXPECT_TRUE(rec().loads.empty());
  EXPECT_TRUE(rec().finds.empty());
  EXPECT_TRUE(rec().releases.empty());
}

TEST_F(DllCommandTest, PathWithColonIsLoadedOnceAsWrittenAndKeptUntilReleased) {
  const std::string path = dlltest::TestLibPath();
  Install({{path, "KsTakesTwo"}});
  EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);

  EXPECT_EQ(CallDeclared(0, kSite, 3, 4), 34u);
  EXPECT_EQ(CallDeclared(0, kSite, 5, 6), 56u);
  EXPECT_EQ(CallDeclared(0, kSite, nullptr, 7), 7u) << "a null text passes as a null address";
  EXPECT_EQ(rec().loads, std::vector<std::string>{path});
  EXPECT_EQ(rec().finds, std::vector<std::string>{"KsTakesTwo"});
  EXPECT_NE(GetModuleHandleA(path.c_str()), nullptr);

  ReleaseDllCommands();
  EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);
}

TEST_F(DllCommandTest, HashNamesAnOrdinalCutTo16Bits) {
  const std::string path = dlltest::TestLibPath();
  const std::pair<const char*, int> cases[] = {
      {"#5", kTakesTwoOrdinal},   {"# 5", kTakesTwoOrdinal},    {"#\t+5", kTakesTwoOrdinal},
      {"#5x9", kTakesTwoOrdinal}, {"#65541", kTakesTwoOrdinal}, {"#-65531", kTakesTwoOrdinal},
      {"#6", kTakesNoneOrdinal},
  };
  for (const auto& [name, ordinal] : cases) {
    SCOPED_TRACE(name);
    Install({{path, name}});
    RecordingLoader::record() = {};
    void* address = ResolveDllCommand(0);
    EXPECT_EQ(rec().finds, std::vector<std::string>{"#" + std::to_string(ordinal)});
    HMODULE lib = GetModuleHandleA(path.c_str());
    EXPECT_EQ(address, GetProcAddress(lib, ordinal == kTakesTwoOrdinal ? "KsTakesTwo" : "KsTakesNone"));
  }
}

TEST_F(DllCommandTest, LibraryBesideTheProgramIsNeverLoaded) {
  // The same file lies beside the program (which is also the current
  // directory) and in the system directory: only the latter may be taken.
  const std::string beside = dlltest::ExeDirectory() + "\\ks_twin.dll";
  const std::string inSystem = InSystem("ks_twin.dll");
  ASSERT_TRUE(CopyFileA(dlltest::TestLibPath().c_str(), beside.c_str(), FALSE)) << GetLastError();
  ASSERT_TRUE(CopyFileA(dlltest::TestLibPath().c_str(), inSystem.c_str(), FALSE)) << GetLastError();
  SetCurrentDirectoryA(dlltest::ExeDirectory().c_str());

  Install({{"ks_twin.dll", "KsTakesTwo"}});
  EXPECT_EQ(CallDeclared(0, kSite, 1, 2), 12u);
  EXPECT_EQ(rec().loads, std::vector<std::string>{inSystem});
  EXPECT_EQ(Lower(dlltest::FileOfAddress(ResolveDllCommand(0))), Lower(inSystem));
  EXPECT_EQ(GetModuleHandleA(beside.c_str()), nullptr);

  ReleaseDllCommands();
  EXPECT_TRUE(DeleteFileA(inSystem.c_str()));
  EXPECT_TRUE(DeleteFileA(beside.c_str()));
}

TEST_F(DllCommandTest, TextArgumentIsTheCallersOwnBuffer) {
  InstallDllCommands(DeclaredFunctionTable);
  char buffer[MAX_PATH] = {};
  uint32_t length = CallDeclared(kGetSystemDirectoryA, kSite, buffer, static_cast<uint32_t>(sizeof buffer));
  EXPECT_EQ(std::string(buffer, length), dlltest::SystemDirectory());
}
}  // namespace
