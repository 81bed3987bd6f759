#include <string>

#include <gtest/gtest.h>

#include "fault/os_version.h"
#include "fault_capture.h"

namespace {
constexpr uint32_t kM = 0x00530000;  // the 9x marker
constexpr int32_t k9x = static_cast<int32_t>(0x80000000u | 0x1234);
}  // namespace

TEST(OsVersion, ClassifiesEveryRowOfTheTable) {
  struct Case {
    const char* what;
    OsVersionWords words;
    int32_t index;
  } cases[] = {
      {"95: first marker, whatever the others hold", {k9x, kM, kM, kM, 0, 0}, 1},
      {"98: second marker", {k9x, 0, kM, kM, 0, 0}, 2},
      {"ME: only the third marker", {k9x, 0, 0, kM, 0, 0}, 3},
      {"9x without a marker", {k9x, 0x00530001, 0x00520000, 0, 0, 0}, 0},
      {"9x family ignores the version words", {-1, 0, 0, 0, 6, 1}, 0},
      {"NT ignores the markers", {0x7FFDF000, kM, kM, kM, 6, 2}, 0},
      {"NT 4.0", {0x7FFDF000, 0, 0, 0, 4, 0}, 4},
      {"NT 3.51", {0x7FFDF000, 0, 0, 0, 3, 51}, 4},
      {"NT 0.0", {0, 0, 0, 0, 0, 0}, 4},
      {"2000", {0x7FFDF000, 0, 0, 0, 5, 0}, 5},
      {"XP", {0x7FFDF000, 0, 0, 0, 5, 1}, 6},
      {"2003", {0x7FFDF000, 0, 0, 0, 5, 2}, 7},
      {"5.3", {0x7FFDF000, 0, 0, 0, 5, 3}, 0},
      {"Vista", {0x7FFDF000, 0, 0, 0, 6, 0}, 8},
      {"7", {0x7FFDF000, 0, 0, 0, 6, 1}, 9},
      {"8", {0x7FFDF000, 0, 0, 0, 6, 2}, 0},
      {"8.1", {0x7FFDF000, 0, 0, 0, 6, 3}, 0},
      {"7.0", {0x7FFDF000, 0, 0, 0, 7, 0}, 0},
      {"10", {0x7FFDF000, 0, 0, 0, 10, 0}, 0},
      {"a major above 2^31 is not 'four or less'", {0x7FFDF000, 0, 0, 0, 0x80000004u, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClassifyOsVersion(c.words), c.index);
  }
}

TEST(OsVersion, NameTableIsAConstantArrayOfTen) {
  EXPECT_EQ(OsNameTable.dimensions, 1);
  EXPECT_EQ(OsNameTable.size, 10);
  EXPECT_EQ(Hex(OsNameTable.names[0]), "CEB4D6AA");  // 未知
  const char* ascii[] = {"Win95", "Win98", "WinME", "WinNT", "Win2000", "WinXP", "Win2003", "Vista", "Win7"};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(OsNameTable.names[i + 1], ascii[i]);
}

namespace {
int32_t g_probed = 0;
Text OsNameAt(int32_t index) {
  g_probed = index;
  return LookUpOsName([] { return g_probed; });
}
}  // namespace

TEST(OsVersion, NameIsAFreshCopyAndUnknownOutsideTheTable) {
  for (int32_t index = 0; index < 10; ++index) {
    SCOPED_TRACE(index);
    Text name = OsNameAt(index);
    EXPECT_STREQ(name.c_str(), OsNameTable.names[index]);
    EXPECT_NE(name.get(), OsNameTable.names[index]);
  }
  for (int32_t index : {-1, 10, 2147483647}) EXPECT_STREQ(OsNameAt(index).c_str(), "未知");

  Text a = OsNameAt(9);
  Text b = OsNameAt(9);
  EXPECT_NE(a.get(), b.get());
  a.Reset();
  EXPECT_STREQ(b.c_str(), "Win7");
  EXPECT_STREQ(OsNameTable.names[9], "Win7");
}
