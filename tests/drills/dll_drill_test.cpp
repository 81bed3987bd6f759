// The declared functions' fatal roads as they really run: the stack test, the
// missing-function messages with what was loaded and released on the way, and
// a library that lies only beside the program.
#include <gtest/gtest.h>

#include <string>

#include "drill_case.h"

namespace {
constexpr DWORD kFaultExit = 0xFFFFFFFF;

std::string StackBox(const char* position) {
  return std::string("运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n") +
         position + "\r\n";
}

// The drills' handler shows the error text, then the loader's counts.
ExpectedBox LoadLogBox(const std::string& message, const char* counts) {
  ExpectedBox box;
  box.title = "handler code=0";
  box.text = message + "\r\n0, 0\r\n" + counts;
  return box;
}

const DrillCase kCases[] = {
    {"dll_stack_fewer", {OwnErrorBox(StackBox("82838017, 16"))}, kFaultExit, false},
    {"dll_stack_more", {OwnErrorBox(StackBox("82838018, 20"))}, kFaultExit, false},
    // The library that lacks the function is released, and nothing else is tried.
    {"dll_missing_named",
     {LoadLogBox("无法找到指定DLL库文件“kernel32.dll”中的输出命令“KsNoSuchFunction”", "loads=1 releases=1")},
     kFaultExit,
     false},
    {"dll_missing_unnamed",
     {LoadLogBox("无法找到指定DLL库文件中的输出命令“KsNoSuchFunction”", "loads=6 releases=6")},
     kFaultExit,
     false},
    {"dll_notice_missing",
     {LoadLogBox("无法找到指定DLL库文件中的输出命令“MessageBoxTimeoutA”", "loads=6 releases=6")},
     kFaultExit,
     false},
    // ks_beside.dll lies in the drill's folder, its current directory: never loaded.
    {"dll_beside_only",
     {LoadLogBox("无法找到指定DLL库文件“ks_beside.dll”中的输出命令“KsTakesTwo”", "loads=0 releases=0")},
     kFaultExit,
     false},
};

class DllDrill : public testing::TestWithParam<DrillCase> {};

TEST_P(DllDrill, ShowsItsBoxAndEnds) { RunDrillCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Drills, DllDrill, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrillCase>& info) {
                           return std::string(info.param.drill);
                         });
}  // namespace
