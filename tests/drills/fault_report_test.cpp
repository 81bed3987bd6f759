// The fault report as a person sees it: real faults raised by ks_drill.exe
// after the program's start-up, in each Windows flavour of the prefixes. The
// report's exact bytes, its title, icon and button, that it disables the
// program's windows (task-modal), and the exit code -1 after it.
#include <gtest/gtest.h>
#include <windows.h>

#include <psapi.h>  // after windows.h

#include <fstream>
#include <iterator>
#include <string>

#include "common/fault_positions.h"
#include "common/maker.h"
#include "drill_case.h"
#include "harness.h"
#include "prefix_flavour.h"
#include "sheet_shape.h"

namespace {
constexpr DWORD kFaultExit = 0xFFFFFFFF;

const PrefixFlavour& Flavour() {
  static const PrefixFlavour unknown{"?", "?", -1, false};
  const PrefixFlavour* f = ThisPrefixFlavour();
  return f ? *f : unknown;
}

std::string ReportText(int code, const std::string& note) {
  const PrefixFlavour& f = Flavour();
  return "ErrorCode:  " + std::to_string(code) + "\r\nErrorNote:  " + note +
         "\r\nPath:  " + harness::BuiltProgram("ks_drill.exe") + "\r\nOS: " + f.osName + " , " +
         std::to_string(f.osIndex) + " , " + (f.is64 ? "X64" : "X86") +
         "\r\n\r\n技术支持:   " KS_MAKER_ADDRESS;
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

std::string PositionLine(FaultPosition at) {
  return "\r\n" + std::to_string(at.routine) + ", " + std::to_string(at.offset) + "\r\n";
}

// The runtime's own box for one of its failures: no error-code line.
std::string OwnBoxOfCodeZero(const std::string& message) {
  return "运行时出错!\r\n\r\n错误信息：" + message + "\r\n\r\n0, 0\r\n";
}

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

TEST(FaultReport, RuntimeFailuresAndOwnChecksAfterStartUp) {
  if (OnlyInWin7()) GTEST_SKIP() << "the same in every prefix; runs in win7";
  // Before the report, the drill shows what the handler found: nothing changed.
  ExpectedBox atTheFault;
  atTheFault.title = "at the fault";
  atTheFault.text = "OrderArray: 1 dimension(s), 0 element(s), the same block\r\ngenerator: as it was";
  const DrillCase cases[] = {
      {"report_negative_order",
       {atTheFault, Report(10, "“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零" +
                                   PositionLine(pos::kRedefineOrder))},
       kFaultExit,
       false},
      {"report_alloc_failure", {Report(0, "分配 2147483647 字节内存失败!\r\n0, 0\r\n")}, kFaultExit, false},
      {"report_missing_function",
       {Report(0, "无法找到指定DLL库文件“kernel32.dll”中的输出命令“KsNoSuchFunction”\r\n0, 0\r\n")},
       kFaultExit,
       false},
      {"report_start_window",
       {Report(0, "载入启动窗口失败\r\n1375797257, 0\r\n未找到所指定的窗口\r\n")},
       kFaultExit,
       false},
  };
  for (const DrillCase& c : cases) {
    SCOPED_TRACE(c.drill);
    RunDrillCase(c);
  }
}

// The runtime's own box, never the report: a fault before StartUp has
// installed the handler, and a fault while the handler builds the report.
TEST(FaultReport, BeforeStartUpOrInsideTheHandlerOnlyTheRuntimesOwnBox) {
  if (OnlyInWin7()) GTEST_SKIP() << "the same in every prefix; runs in win7";
  const DrillCase cases[] = {
      {"own_box_no_template", {OwnErrorBox(OwnBoxOfCodeZero("载入窗口模板数据段出错!"))}, kFaultExit, false},
      {"own_box_before_startup",
       {OwnErrorBox(OwnBoxOfCodeZero("分配 2147483647 字节内存失败!"))},
       kFaultExit,
       false},
      {"report_probe_fault",
       {OwnErrorBox("运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n"
                    "69206017, 24\r\n")},
       kFaultExit,
       false},
      // A second call of the handler would show a box of the drill's own.
      {"report_probe_missing",
       {OwnErrorBox(OwnBoxOfCodeZero("无法找到指定DLL库文件“kernel32.dll”中的输出命令“KsNoSuchFunction”"))},
       kFaultExit,
       false},
  };
  for (const DrillCase& c : cases) {
    SCOPED_TRACE(c.drill);
    RunDrillCase(c);
  }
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

namespace {
const std::string kMainWindowTitle = "随机生成5以内加减法100道 - 晨帆软件 " KS_MAKER_ADDRESS;
const std::string kOpeningText =
    "\r\n 请点击上面的按钮开始生成，有任何问题请上 " KS_MAKER_ADDRESS " 给晨帆留言。";

HWND ChildWithText(HWND parent, const char* className, const std::string& text) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (lstrcmpiA(harness::ClassName(c).c_str(), className) == 0 &&
        (text.empty() || harness::WindowText(c) == text))
      return c;
  return nullptr;
}

POINT CentreOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// The report over the real main window, raised from inside its message loop:
// the window is disabled, and no click reaches 按钮1's handler, neither a
// posted one (events are stopped) nor a real one (the window is disabled).
TEST(FaultReport, OverTheMainWindowNoClickRunsAHandler) {
  if (OnlyInWin7()) GTEST_SKIP() << "the same in every prefix; runs in win7";
  const std::string marker = harness::ArtifactPath("report_over_main_window.marker");
  DeleteFileA(marker.c_str());
  harness::Child child;
  ASSERT_TRUE(
      child.Start(harness::BuiltProgram("ks_drill.exe"), "report_over_main_window \"" + marker + "\""))
      << child.error();
  harness::MessageBoxInfo box;
  ASSERT_TRUE(harness::WaitForMessageBox(child.pid(), &box)) << "no report appeared";
  EXPECT_EQ(box.title, "程序出现了故障，请联系技术支持");
  EXPECT_EQ(box.text, ReportText(1, kBeyondSizeNote)) << Hex(box.text);

  // The path line is the drill's file as the system itself names it.
  char image[MAX_PATH];
  const DWORD length = GetModuleFileNameExA(child.handle(), nullptr, image, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_NE(box.text.find("\r\nPath:  " + std::string(image, length) + "\r\n"), std::string::npos)
      << "the drill's module file is " << image;

  HWND window = harness::FindTopWindow(child.pid(), "KsRuntimeWindow", kMainWindowTitle.c_str());
  ASSERT_NE(window, nullptr) << "the main window is not there behind the report";
  EXPECT_FALSE(IsWindowEnabled(window)) << "the report left the main window enabled";
  HWND separate = ChildWithText(window, "Button", "随机生成-加减分开");
  HWND edit = ChildWithText(window, "Edit", "");
  ASSERT_TRUE(separate && edit);
  ASSERT_EQ(harness::WindowText(edit), kOpeningText);

  // Posted: the button's own press and release, and the command it sends its
  // window when clicked. A selection posted behind them shows, once the edit
  // box has it, that they have been dispatched.
  harness::ClickButton(separate);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(separate), BN_CLICKED),
               reinterpret_cast<LPARAM>(separate));
  PostMessageA(edit, EM_SETSEL, 2, 2);
  EXPECT_TRUE(harness::PollUntil([&] { return SendMessageA(edit, EM_GETSEL, 0, 0) == MAKELRESULT(2, 2); }))
      << "the posted messages were never dispatched";
  EXPECT_EQ(harness::WindowText(edit), kOpeningText) << "a click handler ran";
  EXPECT_EQ(harness::ShownDialogs(child.pid()).size(), 1u) << "a box beside the report: the notice?";
  EXPECT_TRUE(harness::SaveScreenshot(harness::ArtifactPath("report_over_main_window.bmp")));

  // Real: a click on 按钮1, then one on the report's OK button. Input is taken
  // in its order, so when the report closes the first click has been handled.
  RECT button, report;
  GetWindowRect(separate, &button);
  GetWindowRect(box.hwnd, &report);
  RECT both;
  ASSERT_FALSE(IntersectRect(&both, &button, &report)) << "the report covers the separate button";
  EXPECT_TRUE(harness::ClickAt(CentreOf(separate))) << "the pointer never reached the separate button";
  EXPECT_TRUE(harness::ClickAt(CentreOf(GetDlgItem(box.hwnd, IDOK)))) << "the pointer never reached OK";
  harness::PollUntil([&] { return !child.Running() || harness::ShownDialogs(child.pid()).size() > 1; });
  if (child.Running() && harness::ShownDialogs(child.pid()).size() > 1) {
    ADD_FAILURE() << "a box beside the report after the real click on the separate button";
    harness::SaveScreenshot(harness::ArtifactPath("report_over_main_window_failed.bmp"));
  }
  if (IsWindow(box.hwnd) && IsWindowVisible(box.hwnd)) {
    ADD_FAILURE() << "the real click on OK did not close the report";
    harness::SaveScreenshot(harness::ArtifactPath("report_over_main_window_failed.bmp"));
    harness::CloseMessageBox(box.hwnd);
  }
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(harness::kDefaultTimeoutMs, &code)) << "the drill did not end";
  EXPECT_EQ(code, kFaultExit);
  EXPECT_FALSE(harness::FileExists(marker)) << "the exit clean-ups ran after the fault";
}

namespace {
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// Windows 2000 lacks MessageBoxTimeoutA (the drill hides it; Wine's prefix has
// it): the first click still shows and copies its sheet, and only its notice
// fails, with the report of the missing function over the main window.
TEST(FaultReport, FirstClickWithoutTheNoticeFunctionShowsAndCopiesTheSheetThenReports) {
  if (std::string(Flavour().name) != "win2k")
    GTEST_SKIP() << "the Windows without the function; runs in win2k";
  const std::string marker = harness::ArtifactPath("report_first_click_without_notice.marker");
  const std::string steps = harness::ArtifactPath("report_first_click_without_notice.steps");
  DeleteFileA(marker.c_str());
  DeleteFileA(steps.c_str());
  ASSERT_TRUE(harness::WriteClipboardText("marker of the harness"));
  harness::Child child;
  ASSERT_TRUE(child.Start(harness::BuiltProgram("ks_drill.exe"),
                          "report_first_click_without_notice \"" + marker + "\" \"" + steps + "\""))
      << child.error();
  HWND window = harness::WaitForTopWindow(child.pid(), "KsRuntimeWindow", kMainWindowTitle.c_str());
  ASSERT_NE(window, nullptr) << "no main window";
  HWND separate = ChildWithText(window, "Button", "随机生成-加减分开");
  HWND edit = ChildWithText(window, "Edit", "");
  ASSERT_TRUE(separate && edit);

  harness::ClickButton(separate);
  harness::MessageBoxInfo box;
  ASSERT_TRUE(harness::WaitForMessageBox(child.pid(), &box))
      << "no report after the click; the box holds " << harness::WindowText(edit).substr(0, 80);
  const std::string sheet = harness::WindowText(edit);
  EXPECT_EQ(harness::SheetFault(sheet, harness::SheetOrder::Separate), "") << "in the box";
  std::string clip;
  EXPECT_TRUE(harness::ReadClipboardText(&clip)) << "no CF_TEXT on the clipboard";
  EXPECT_TRUE(clip == sheet) << "the clipboard holds " << clip.size() << " bytes: " << clip.substr(0, 80);
  EXPECT_EQ(box.title, "程序出现了故障，请联系技术支持");
  EXPECT_EQ(box.text, ReportText(0, "无法找到指定DLL库文件中的输出命令“MessageBoxTimeoutA”\r\n0, 0\r\n"))
      << Hex(box.text);
  EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
  EXPECT_EQ(harness::ShownDialogs(child.pid()).size(), 1u) << "a box beside the report";
  EXPECT_TRUE(harness::SaveScreenshot(harness::ArtifactPath("report_first_click_win2k.bmp")));

  ASSERT_TRUE(harness::CloseMessageBox(box.hwnd)) << "the report did not close through its OK button";
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(harness::kDefaultTimeoutMs, &code)) << "the drill did not end";
  EXPECT_EQ(code, kFaultExit);
  EXPECT_FALSE(harness::FileExists(marker)) << "the exit clean-ups ran after the fault";
  // The box was full when the clipboard took the sheet, and the notice's
  // function was looked up only after that.
  EXPECT_EQ(FileText(steps), "clipboard: the box holds 1272 bytes\r\nlookup: MessageBoxTimeoutA\r\n");
}
