#include <string>

#include <gtest/gtest.h>

#include "fault/report.h"
#include "runtime/replace_text.h"

namespace {
// The report's form: from the first byte, every occurrence, bytes compared exactly.
std::string ReplaceAll(const std::string& text, const char* find, const char* with) {
  Text out = ReplaceText(text.c_str(), find, with, {.caseSensitive = true});
  return out.c_str();
}
}  // namespace

TEST(ReplaceText, ReplacesWholeCharactersLeftToRightWithoutOverlaps) {
  const std::string caption = PositionCaption;
  std::string lowered = caption;
  lowered.replace(lowered.find("IDE"), 3, "ide");
  struct Case {
    const char* what;
    std::string text;
    const char* find;
    const char* with;
    std::string expected;
  } cases[] = {
      {"no occurrence", "数组成员引用下标超出定义范围\r\n1, 2\r\n", PositionCaption,
       "ErrorPos :  ", "数组成员引用下标超出定义范围\r\n1, 2\r\n"},
      {"the caption alone", caption, PositionCaption, ShortPositionCaption, "ErrorPos :  "},
      {"each of two, in place", "A" + caption + "\r\n1, 2\r\n" + caption + "Z", PositionCaption,
       ShortPositionCaption, "AErrorPos :  \r\n1, 2\r\nErrorPos :  Z"},
      {"'ide' in lower case stays", lowered, PositionCaption, ShortPositionCaption, lowered},
      {"caption begun on a trail byte stays", "\xB0" + caption, PositionCaption, ShortPositionCaption,
       "\xB0" + caption},
      // \201 is the lead byte 0x81, in octal so that the letters after it stay letters.
      {"an ASCII trail byte is not a letter", "\201aa", "a", "b", "\201ab"},
      {"no overlaps", "aaa", "aa", "b", "ba"},
      {"fewer bytes left than the pattern", "xxab", "abc", "-", "xxab"},
      {"longer replacement", "a,b,c", ",", ", ", "a, b, c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.with), c.expected);
  }
}

TEST(ReplaceText, EmptyTextOrResultIsNullAndEmptyFindCopies) {
  EXPECT_TRUE(ReplaceText(nullptr, "a", "b", {.caseSensitive = true}).IsNull());
  EXPECT_TRUE(ReplaceText("", PositionCaption, ShortPositionCaption, {.caseSensitive = true}).IsNull());
  EXPECT_TRUE(ReplaceText("abab", "ab", "", {.caseSensitive = true}).IsNull());

  const char source[] = "数组";
  Text copy = ReplaceText(source, "", "x", {.caseSensitive = true});
  EXPECT_STREQ(copy.c_str(), source);
  EXPECT_NE(copy.get(), source);
  EXPECT_FALSE(copy.IsConst());
}

TEST(ReplaceText, StartCountAndCaseFolding) {
  struct Case {
    const char* what;
    const char* text;
    ReplaceOptions options;
    const char* expected;
  } cases[] = {
      {"from byte 3", "a.a.a", {.start = 3, .caseSensitive = true}, "a.-.-"},
      {"at most two", "a.a.a", {.count = 2, .caseSensitive = true}, "-.-.a"},
      {"a count given as 0 replaces nothing", "a.a.a", {.count = 0, .caseSensitive = true}, "a.a.a"},
      {"a negative count replaces nothing", "a.a.a", {.count = -1, .caseSensitive = true}, "a.a.a"},
      {"start 1 is the first byte", "a.a.a", {.start = 1, .caseSensitive = true}, "-.-.-"},
      {"a start of 0 or below is the first byte", "a.a.a", {.start = -4, .caseSensitive = true}, "-.-.-"},
      {"start on the last byte", "a.a.a", {.start = 5, .caseSensitive = true}, "a.a.-"},
      {"a start past the end replaces nothing", "a.a.a", {.start = 9, .caseSensitive = true}, "a.a.a"},
      {"either case", "A.a", {}, "-.-"},
      {"a trail byte is never folded", "\201AA", {}, "\201A-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text out = ReplaceText(c.text, "a", "-", c.options);
    EXPECT_STREQ(out.c_str(), c.expected);
  }
}
