// The fatal-error path as it really runs: each drill's boxes, exit code and
// exit clean-up.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "drill.h"
#include "drill_case.h"
#include "harness.h"

namespace {
constexpr DWORD kFaultExit = 0xFFFFFFFF;  // ExitProgram(-1)

// The runtime's own box for an error of the program's own checks.
std::string OwnCheckText(int code, const char* message, const char* position) {
  return std::string("运行时出错!\r\n\r\n错误代码：") + std::to_string(code) + "\r\n\r\n错误信息：" +
         message + "\r\n\r\n" + position + "\r\n";
}

const char* const kBeyondSize = "数组成员引用下标超出定义范围";
const char* const kBelowOne = "数组成员引用下标必须大于等于1";
const char* const kNegativeSize = "“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零";
const char* const kStackMismatch = "调用DLL命令后发现堆栈错误";
const char* const kNoMemory = "分配 2147483647 字节内存失败!";

// Code 0: no error-code line.
const std::string kNoMemoryBox =
    std::string("运行时出错!\r\n\r\n错误信息：") + kNoMemory + "\r\n\r\n0, 0\r\n";
const std::string kBelowOneBox = OwnCheckText(4, kBelowOne, "82837763, 24");

ExpectedBox HandlerBox(int code, const std::string& errorText) {
  ExpectedBox box;
  box.title = "handler code=" + std::to_string(code) + " events=stopped";
  box.text = errorText;
  return box;
}
const std::string kBelowOneErrorText = std::string(kBelowOne) + "\r\n82837763, 24\r\n";

ExpectedBox WithScreenshot(ExpectedBox box, const char* file) {
  box.screenshot = file;
  return box;
}

const DrillCase kCases[] = {
    {"beyond_size",
     {WithScreenshot(OwnErrorBox(OwnCheckText(1, kBeyondSize, "82837762, 20")), "own_box.bmp")},
     kFaultExit,
     false},
    {"below_one", {OwnErrorBox(kBelowOneBox)}, kFaultExit, false},
    {"negative_size", {OwnErrorBox(OwnCheckText(10, kNegativeSize, "82837764, 28"))}, kFaultExit, false},
    {"stack_mismatch", {OwnErrorBox(OwnCheckText(6, kStackMismatch, "82837765, 32"))}, kFaultExit, false},
    {"alloc_failure", {OwnErrorBox(kNoMemoryBox)}, kFaultExit, false},
    {"realloc_failure", {OwnErrorBox(kNoMemoryBox)}, kFaultExit, false},
    {"alloc_failure_handled", {HandlerBox(0, std::string(kNoMemory) + "\r\n0, 0\r\n")}, kFaultExit, false},
    {"handler_handles", {HandlerBox(4, kBelowOneErrorText)}, kFaultExit, false},
    {"handler_declines", {HandlerBox(4, kBelowOneErrorText), OwnErrorBox(kBelowOneBox)}, kFaultExit, false},
    {"handler_faults", {OwnErrorBox(OwnCheckText(1, kBeyondSize, "82837766, 36"))}, kFaultExit, false},
    {"handler_replaced", {HandlerBox(4, kBelowOneErrorText)}, kFaultExit, false},
    {"handler_removed", {OwnErrorBox(kBelowOneBox)}, kFaultExit, false},
    {"exit_normal", {}, 0, true},
};

class FatalDrill : public testing::TestWithParam<DrillCase> {};

TEST_P(FatalDrill, ShowsItsBoxesAndEnds) { RunDrillCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Drills, FatalDrill, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrillCase>& info) {
                           return std::string(info.param.drill);
                         });

// The texts above are compared as this test's own literals; these bytes show
// that both sides really are GBK.
TEST(FatalDrillBytes, OwnBoxTitleAndFirstLineAreGbk) {
  harness::Child child;
  ASSERT_TRUE(child.Start(harness::BuiltProgram("ks_drill.exe"), "below_one")) << child.error();
  harness::MessageBoxInfo box;
  ASSERT_TRUE(harness::WaitForMessageBox(child.pid(), &box));
  EXPECT_EQ(Hex(box.title), "B4EDCEF3");                                 // 错误
  EXPECT_EQ(Hex(box.text.substr(0, 13)), "D4CBD0D0CAB1B3F6B4ED210D0A");  // 运行时出错!\r\n
  ASSERT_TRUE(harness::CloseMessageBox(box.hwnd));
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(harness::kDefaultTimeoutMs, &code));
  EXPECT_EQ(code, kFaultExit);
}

// The check that a box leaves the drill's window enabled can fail: a
// task-modal box disables it.
TEST(DrillHarness, SeesATaskModalBoxDisableTheDrillWindow) {
  harness::Child child;
  ASSERT_TRUE(child.Start(harness::BuiltProgram("ks_drill.exe"), "task_modal_box")) << child.error();
  harness::MessageBoxInfo box;
  ASSERT_TRUE(harness::WaitForMessageBox(child.pid(), &box));
  HWND window = harness::FindTopWindow(child.pid(), "KsDrillWindow", nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowEnabled(window));
  ASSERT_TRUE(harness::CloseMessageBox(box.hwnd));
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(harness::kDefaultTimeoutMs, &code));
  EXPECT_EQ(code, static_cast<DWORD>(kDrillReturned));
}

TEST(DrillHarness, HelpListsEveryDrillOfTheTableAndAnUnknownNameEndsAtOnce) {
  const std::string list = harness::ArtifactPath("drills.txt");
  DeleteFileA(list.c_str());
  harness::Child help;
  ASSERT_TRUE(help.Start(harness::BuiltProgram("ks_drill.exe"), "--help \"" + list + "\"")) << help.error();
  DWORD code = 1;
  ASSERT_TRUE(help.WaitForExit(harness::kDefaultTimeoutMs, &code));
  EXPECT_EQ(code, 0u);
  std::ifstream in(list, std::ios::binary);
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);) names.insert(line.substr(0, line.find('\t')));
  for (const DrillCase& c : kCases) EXPECT_EQ(names.count(c.drill), 1u) << c.drill;

  harness::Child unknown;
  ASSERT_TRUE(unknown.Start(harness::BuiltProgram("ks_drill.exe"), "no_such_drill")) << unknown.error();
  ASSERT_TRUE(unknown.WaitForExit(harness::kDefaultTimeoutMs, &code));
  EXPECT_EQ(code, static_cast<DWORD>(kDrillUnknown));
}
}  // namespace
