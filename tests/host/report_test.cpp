#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/maker.h"
#include "fault/report.h"
#include "fault_capture.h"

namespace {
// What the stand-in sources answer, and the order in which they were asked.
struct Facts {
  const char* directory;
  const char* fileName;
  bool is64;
  const char* osName;
  int32_t osIndex;
};
Facts g_facts;
std::vector<std::string> g_asked;

Text Directory() {
  g_asked.push_back("directory");
  return CopyText(g_facts.directory);
}
Text FileName() {
  g_asked.push_back("file name");
  return CopyText(g_facts.fileName);
}
bool Bitness() {
  g_asked.push_back("bitness");
  return g_facts.is64;
}
Text OsName() {
  g_asked.push_back("os name");
  return CopyText(g_facts.osName);
}
int32_t OsIndex() {
  g_asked.push_back("os index");
  return g_facts.osIndex;
}

const ReportSources kStandIns = {Directory, FileName, Bitness, OsName, OsIndex};

std::string Report(int32_t code, const Text& note, const Facts& facts) {
  g_facts = facts;
  g_asked.clear();
  return BuildReport(code, note, kStandIns).c_str();
}

const std::string kSupport = "技术支持:   " KS_MAKER_ADDRESS;
}  // namespace

TEST(ReportConstants, BytesAndSizes) {
  EXPECT_EQ(
      Hex(PositionCaption),
      "D4CBD0D0CAB1B4EDCEF3CFE0B9D8D0C5CFA2D6B528D4DA494445D6D0B4F2BFAAB6D4D3A6D4B4B3CCD0F2BAF3D6B4D0D022D4"
      "CBD0D02D3EB5BDD4CBD0D0CAB1B4EDCEF3CFE0B9D8CEBBD6C322B2CBB5A5B9A6C4DCB2E9BFB4293A");
  EXPECT_EQ(strlen(PositionCaption), 90u);
  EXPECT_STREQ(ShortPositionCaption, "ErrorPos :  ");
  EXPECT_EQ(Hex(ReportTitle), "B3CCD0F2B3F6CFD6C1CBB9CAD5CFA3ACC7EBC1AACFB5BCBCCAF5D6A7B3D6");
  EXPECT_EQ(Hex(SupportLine), "BCBCCAF5D6A7B3D63A202020" + Hex(KS_MAKER_ADDRESS));
}

TEST(Report, LinesInTheirOrder) {
  const char* arrayNote = "数组成员引用下标超出定义范围\r\n68157441, 108\r\n";
  const std::string caption = PositionCaption;
  const std::string captionNote = "note " + caption + "\r\n" + caption + "\r\n0, 0\r\n";
  struct Case {
    const char* what;
    int32_t code;
    Text note;
    Facts facts;
    std::string expected;
  } cases[] = {
      {"the example: error 1 on 64-bit Windows 7",
       1,
       Text::Const(arrayNote),
       {"C:\\Tools", "sheet.exe", true, "Win7", 9},
       "ErrorCode:  1\r\nErrorNote:  数组成员引用下标超出定义范围\r\n68157441, 108\r\n\r\n"
       "Path:  C:\\Tools\\sheet.exe\r\nOS: Win7 , 9 , X64\r\n\r\n" +
           kSupport},
      {"a runtime failure with window lines, in the root of a drive, on 32-bit XP",
       0,
       Text::Const("载入启动窗口失败\r\n1375797249, 0\r\n\"\"\r\n\"\"\r\n"),
       {"C:", "sheet.exe", false, "WinXP", 6},
       "ErrorCode:  0\r\nErrorNote:  载入启动窗口失败\r\n1375797249, 0\r\n\"\"\r\n\"\"\r\n\r\n"
       "Path:  C:\\sheet.exe\r\nOS: WinXP , 6 , X86\r\n\r\n" +
           kSupport},
      {"a null note, an unknown release",
       -1,
       Text(),
       {"D:\\a b", "x.exe", true, "未知", 0},
       "ErrorCode:  -1\r\nErrorNote:  \r\nPath:  D:\\a b\\x.exe\r\nOS: 未知 , 0 , X64\r\n\r\n" + kSupport},
      {"an empty note",
       6,
       Text::Const(""),
       {"C:", "s.exe", false, "Win2000", 5},
       "ErrorCode:  6\r\nErrorNote:  \r\nPath:  C:\\s.exe\r\nOS: Win2000 , 5 , X86\r\n\r\n" + kSupport},
      {"the caption shortened wherever it stands",
       4,
       Text::Const(captionNote.c_str()),
       {"C:", "s.exe", false, "Vista", 8},
       "ErrorCode:  4\r\nErrorNote:  note ErrorPos :  \r\nErrorPos :  \r\n0, 0\r\n\r\n"
       "Path:  C:\\s.exe\r\nOS: Vista , 8 , X86\r\n\r\n" +
           kSupport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Report(c.code, c.note, c.facts), c.expected);
    EXPECT_EQ(g_asked,
              (std::vector<std::string>{"directory", "file name", "bitness", "os name", "os index"}));
  }
}

TEST(Report, LeavesTheNoteAsItWas) {
  std::string bytes = std::string("x") + PositionCaption + "\r\n0, 0\r\n";
  Text note = CopyText(bytes.c_str());
  Report(0, note, {"C:", "s.exe", false, "Win7", 9});
  EXPECT_EQ(std::string(note.c_str()), bytes);
}
