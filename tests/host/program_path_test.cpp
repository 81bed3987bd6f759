#include <gtest/gtest.h>

#include "runtime/program_path.h"

TEST(ProgramPath, SplitsAtTheLastBackslash) {
  struct Case {
    const char* path;
    const char* directory;
    const char* file;
  } cases[] = {
      {"C:\\Tools\\sheet.exe", "C:\\Tools", "sheet.exe"},
      {"C:\\sheet.exe", "C:", "sheet.exe"},
      {"\\\\server\\share\\口算.exe", "\\\\server\\share", "口算.exe"},
      // 9C 5C is one character whose second byte is a backslash.
      {"C:\\Tools\\\x9C\x5C.exe", "C:\\Tools", "\x9C\x5C.exe"},
      {"C:\\口\\\x9C\x5C\\\x9C\x5C.exe", "C:\\口\\\x9C\x5C", "\x9C\x5C.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SetProgramPath(c.path);
    Text directory = GetProgramDirectory();
    Text file = GetProgramFileName();
    EXPECT_STREQ(directory.c_str(), c.directory);
    EXPECT_STREQ(file.c_str(), c.file);
    EXPECT_NE(directory.get(), GetProgramDirectory().get());  // a new text every time
  }
  SetProgramPath(nullptr);
}
