// The fault report as a person sees it: real faults raised by ks_drill.exe
// after the program's start-up, in each Windows flavour of the prefixes. The
// report's exact bytes, its title, icon and button, that it disables the
// program's windows (task-modal), and the exit code -1 after it.
#include <gtest/gtest.h>

#include <string>

#include "common/maker.h"
#include "drill_case.h"
#include "harness.h"
#include "prefix_flavour.h"

namespace {
constexpr DWORD kFaultExit = 0xFFFFFFFF;

const PrefixFlavour& Flavour() {
  static const PrefixFlavour unknown{"?", "?", -1, false};
  const PrefixFlavour* f = ThisPrefixFlavour();
  return f ? *f : unknown;
}

std::string ReportText(int code, const std::string& note) {
  const PrefixFlavour& f = Flavour();
  return "ErrorCode:  " + std::to_string(code) + "\r\nErrorNote:  " + note + "\r\nPath:  " +
         harness::BuiltProgram("ks_drill.exe") + "\r\nOS: " + f.osName + " , " + std::to_string(f.osIndex) +
         " , " + (f.is64 ? "X64" : "X86") + "\r\n\r\n技术支持:   " KS_MAKER_ADDRESS;
}

ExpectedBox Report(int code, const std::string& note) {
  ExpectedBox box;
  box.title = "程序出现了故障，请联系技术支持";
  box.text = ReportText(code, note);
  box.icon = "IDI_HAND";
  box.onlyOk = true;
  return box;
}

const std::string kBeyondSizeNote = "数组成员引用下标超出定义范围\r\n82838274, 20\r\n";

// The faults whose notes do not depend on the prefix run once, in win7.
bool OnlyInWin7() { return std::string(Flavour().name) != "win7"; }
}  // namespace

TEST(FaultReport, KnowsThisPrefix) {
  ASSERT_NE(ThisPrefixFlavour(), nullptr) << "no expectation for the prefix '" << PrefixFlavourName() << "'";
}

TEST(FaultReport, ArrayReadPastItsEnd) {
  ExpectedBox report = Report(1, kBeyondSizeNote);
  std::string shot = std::string("report_") + Flavour().name + ".bmp";
  report.screenshot = shot.c_str();
  RunDrillCase({"report_beyond_size", {report}, kFaultExit, false});
}

TEST(FaultReport, RuntimeFailuresWithCodeZero) {
  if (OnlyInWin7()) GTEST_SKIP() << "the same in every prefix; runs in win7";
  const DrillCase cases[] = {
      {"report_alloc_failure", {Report(0, "分配 2147483647 字节内存失败!\r\n0, 0\r\n")}, kFaultExit, false},
      {"report_missing_function",
       {Report(0, "无法找到指定DLL库文件“kernel32.dll”中的输出命令“KsNoSuchFunction”\r\n0, 0\r\n")},
       kFaultExit,
       false},
      {"report_start_window", {Report(0, "载入启动窗口失败\r\n1375797257, 0\r\n未找到所指定的窗口\r\n")}, kFaultExit,
       false},
  };
  for (const DrillCase& c : cases) {
    SCOPED_TRACE(c.drill);
    RunDrillCase(c);
  }
}

TEST(FaultReport, AFaultInsideTheProbeShowsTheRuntimesOwnBoxInstead) {
  if (OnlyInWin7()) GTEST_SKIP() << "the same in every prefix; runs in win7";
  RunDrillCase({"report_probe_fault",
                {OwnErrorBox("运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n"
                             "69206017, 24\r\n")},
                kFaultExit,
                false});
}

// Task-modal with no owner: the box disables the program's own windows.
TEST(FaultReport, DisablesTheProgramsWindowsWhileItShows) {
  harness::Child child;
  ASSERT_TRUE(child.Start(harness::BuiltProgram("ks_drill.exe"), "report_beyond_size")) << child.error();
  harness::MessageBoxInfo box;
  ASSERT_TRUE(harness::WaitForMessageBox(child.pid(), &box)) << "no report appeared";
  EXPECT_EQ(box.owner, nullptr);
  HWND window = harness::FindTopWindow(child.pid(), "KsDrillWindow", nullptr);
  ASSERT_NE(window, nullptr) << "the drill shows no window of its own";
  EXPECT_FALSE(IsWindowEnabled(window)) << "the report left the drill's window enabled: not task-modal";
  ASSERT_TRUE(harness::CloseMessageBox(box.hwnd));
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(harness::kDefaultTimeoutMs, &code)) << "the drill did not end";
  EXPECT_EQ(code, kFaultExit);
}
