// The real environment probes, run once in each prefix flavour: the prefix's
// own name (the last folder of KS_WINEPREFIX) says what they must find.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "common/declared_functions.h"
#include "fault/bitness.h"
#include "fault/os_version.h"
#include "prefix_flavour.h"

TEST(OsProbe, NameIndexAndBitnessOfThisPrefix) {
  const PrefixFlavour* expected = ThisPrefixFlavour();
  ASSERT_NE(expected, nullptr) << "no expectation for the prefix flavour '" << PrefixFlavourName() << "'";
  SCOPED_TRACE(expected->name);
  EXPECT_EQ(GetOsIndex(), expected->osIndex);
  Text name = GetOsName();
  EXPECT_STREQ(name.c_str(), expected->osName);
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
