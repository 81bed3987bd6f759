#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "runtime/text.h"

TEST(Text, NullReadsAsEmptyAndConstantsAreNeverOwned) {
  Text null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_STREQ(null.c_str(), "");
  EXPECT_EQ(null.Length(), 0);

  static const char kWord[] = "口算";
  Text view = Text::Const(kWord);
  EXPECT_TRUE(view.IsConst());
  EXPECT_EQ(view.get(), kWord);
  EXPECT_EQ(view.data(), nullptr);  // nobody may write into a constant
  view.Reset();                     // releasing a constant frees nothing
  EXPECT_TRUE(view.IsNull());
}

TEST(Text, MoveHandsOverTheOneBlock) {
  Text a = CopyText("abc");
  const char* block = a.get();
  Text b = std::move(a);
  EXPECT_TRUE(a.IsNull());
  EXPECT_EQ(b.get(), block);
  b = CopyText("xy");  // the old block is released (ASan would flag a leak or double free)
  EXPECT_STREQ(b.c_str(), "xy");
}

TEST(Text, ConcatTreatsNullAsEmptyAndNeverAnswersNull) {
  Text none = ConcatTexts({nullptr, ""});
  ASSERT_FALSE(none.IsNull());
  EXPECT_STREQ(none.c_str(), "");

  Text joined = ConcatTexts({"4", nullptr, "+", "1", "=       "});
  EXPECT_STREQ(joined.c_str(), "4+1=       ");
  EXPECT_FALSE(joined.IsConst());
}

TEST(Text, ConcatStopsEachPartAtItsFirstNul) {
  char buffer[] = "C:\\windows\\system32\0   ";
  Text path = ConcatTexts({buffer, "\\kernel32.dll"});
  EXPECT_STREQ(path.c_str(), "C:\\windows\\system32\\kernel32.dll");
}

TEST(Text, CopyMakesANewBlockAndNullGivesTheConstantEmptyText) {
  Text empty = CopyText(Text());
  EXPECT_TRUE(empty.IsConst());
  EXPECT_STREQ(empty.c_str(), "");

  Text constant = Text::Const("提示");
  Text copy = CopyText(constant);
  EXPECT_FALSE(copy.IsConst());
  EXPECT_NE(copy.get(), constant.get());
  EXPECT_EQ(std::string(copy.c_str()), "\xCC\xE1\xCA\xBE");
}

TEST(Text, ToTextWritesSignedDecimal) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {5, "5"},
               {-1, "-1"},
               {1375797249, "1375797249"},
               {INT_MAX, "2147483647"},
               {INT_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(ToText(c.value).c_str(), c.text);
  }
}

TEST(Text, BlankTextIsWritableBlanksClosedByNul) {
  Text blanks = MakeBlankText(256);
  ASSERT_NE(blanks.data(), nullptr);
  EXPECT_EQ(blanks.Length(), 256);
  EXPECT_EQ(std::string(blanks.c_str()), std::string(256, ' '));
  blanks.data()[0] = 'C';
  EXPECT_EQ(blanks.c_str()[0], 'C');
  EXPECT_STREQ(MakeBlankText(0).c_str(), "");
}
