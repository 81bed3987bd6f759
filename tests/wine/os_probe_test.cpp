// The real environment probes, run once in each prefix flavour: the prefix's
// own name (the last part of KS_WINEPREFIX) says what they must find.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/declared_functions.h"
#include "fault/bitness.h"
#include "fault/os_version.h"

namespace {
struct Expected {
  const char* flavour;
  const char* name;
  int32_t index;
  bool is64;
};
const Expected kFlavours[] = {
    {"win7", "Win7", 9, true},      {"vista", "Vista", 8, true},     {"win10", "未知", 0, true},
    {"winxp", "WinXP", 6, false},   {"win2k", "Win2000", 5, false},
};

std::string Flavour() {
  const char* prefix = getenv("KS_WINEPREFIX");
  if (!prefix) return "";
  std::string p = prefix;
  while (!p.empty() && p.back() == '/') p.pop_back();
  return p.substr(p.find_last_of('/') + 1);
}

const Expected* ExpectedHere() {
  std::string flavour = Flavour();
  for (const Expected& e : kFlavours)
    if (flavour == e.flavour) return &e;
  return nullptr;
}
}  // namespace

TEST(OsProbe, NameIndexAndBitnessOfThisPrefix) {
  const Expected* expected = ExpectedHere();
  ASSERT_NE(expected, nullptr) << "no expectation for the prefix flavour '" << Flavour() << "'";
  SCOPED_TRACE(expected->flavour);
  EXPECT_EQ(GetOsIndex(), expected->index);
  Text name = GetOsName();
  EXPECT_STREQ(name.c_str(), expected->name);
  InstallDllCommands(DeclaredFunctionTable);
  EXPECT_EQ(DetectOsBitness(), expected->is64);
}

// RtlGetVersion, unlike GetVersionEx, is not bent by the program's manifest.
TEST(OsProbe, AgreesWithTheSystemsOwnVersion) {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
  ASSERT_NE(rtlGetVersion, nullptr);
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_EQ(rtlGetVersion(&info), 0);
  SCOPED_TRACE(std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion));
  OsVersionWords words{1, 0, 0, 0, info.dwMajorVersion, info.dwMinorVersion};
  EXPECT_EQ(GetOsIndex(), ClassifyOsVersion(words));
}

TEST(OsProbe, EachNameIsAFreshBlock) {
  Text a = GetOsName();
  Text b = GetOsName();
  EXPECT_NE(a.get(), b.get());
  EXPECT_STREQ(a.c_str(), b.c_str());
  EXPECT_STREQ(a.c_str(), OsNameTable.names[GetOsIndex()]);
}
