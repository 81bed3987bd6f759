#include <cstring>

#include <gtest/gtest.h>

#include "common/array.h"
#include "fault_capture.h"

namespace {
constexpr FaultPosition kHere{0x04F00001, 0x10};

const int32_t* Words(const void* block) { return static_cast<const int32_t*>(block); }
}  // namespace

TEST(Array, EmptyArrayIsOneDimensionOfSizeZero) {
  Int32Array a = Int32Array::Empty();
  ASSERT_NE(a.Raw(), nullptr);
  EXPECT_EQ(Words(a.Raw())[0], 1);
  EXPECT_EQ(Words(a.Raw())[1], 0);
  EXPECT_EQ(a.Count(), 0);
}

TEST(Array, RedefineGivesZeroElementsInANewBlock) {
  Int32Array a = Int32Array::Empty();
  a.Append(7);
  a.Redefine(3, kHere);
  EXPECT_EQ(Words(a.Raw())[0], 1);
  EXPECT_EQ(Words(a.Raw())[1], 3);
  for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(a.At(k, kHere), 0);
  a.Redefine(0, kHere);
  EXPECT_EQ(a.Count(), 0);
}

TEST(Array, RemoveKeepsTheOrderOfTheLaterElements) {
  Int32Array a = Int32Array::Empty();
  for (int32_t v = 1; v <= 5; ++v) a.Append(v * 10);
  a.RemoveAt(2);
  a.RemoveAt(4);
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a.At(1, kHere), 10);
  EXPECT_EQ(a.At(2, kHere), 30);
  EXPECT_EQ(a.At(3, kHere), 40);
  EXPECT_EQ(Words(a.Raw())[1], 3);
}

TEST(Array, TextArrayOwnsCopiesOfWhatItIsGiven) {
  TextArray items = TextArray::Empty();
  char cell[] = "4+1=       ";
  items.Append(cell);
  items.Append(nullptr);
  cell[0] = '0';
  ASSERT_EQ(items.Count(), 2);
  EXPECT_STREQ(items.At(1, kHere), "4+1=       ");
  EXPECT_STREQ(items.At(2, kHere), "");
  EXPECT_NE(items.At(1, kHere), cell);
}

#if KS_HOST_DEATH_TESTS
TEST(ArrayDeathTest, BoundsAndSizeTestsRaiseTheirCodesWithTheStatementsPosition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string position = "\r\n82837505, 16\r\n";  // kHere
  auto raise = [](int which) {
    SetFaultHandler(PrintingFaultHandler);
    Int32Array a = Int32Array::Empty();
    a.Redefine(2, kHere);
    if (which == 0) a.At(0, kHere);
    if (which == 1) a.At(3, kHere);
    if (which == 2) a.Redefine(-1, kHere);
  };
  EXPECT_EXIT(raise(0), testing::ExitedWithCode(255),
              FaultPattern(4, std::string("数组成员引用下标必须大于等于1") + position));
  EXPECT_EXIT(raise(1), testing::ExitedWithCode(255),
              FaultPattern(1, std::string("数组成员引用下标超出定义范围") + position));
  EXPECT_EXIT(raise(2), testing::ExitedWithCode(255),
              FaultPattern(10, std::string("“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零") +
                                   position));
}

Int32Array* g_watched = nullptr;

TEST(ArrayDeathTest, NegativeSizeChangesNothingBeforeTheError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto raise = [] {
    SetFaultHandler([](int32_t code, const Text&) -> int32_t {
      fprintf(stderr, "code=%d count=%d first=%d;\n", code, g_watched->Count(), g_watched->At(1, kHere));
      return 1;
    });
    static Int32Array a = Int32Array::Empty();
    a.Append(42);
    g_watched = &a;
    a.Redefine(-5, kHere);
  };
  EXPECT_EXIT(raise(), testing::ExitedWithCode(255), "code=10 count=1 first=42;");
}
#endif
