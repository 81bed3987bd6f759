// The real program in a 1920x1080 virtual desktop: its window and controls as
// the user gets them, the focus and the keys, every way of closing it with its
// exit code, and what the program file carries (resources, imports, size).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"
#include "program_window.h"

namespace {
using namespace harness;
using namespace e2e;

const std::string kAddress = "www.chenfan.example.com";
const std::string kTitle = "随机生成5以内加减法100道 - 晨帆软件 " + kAddress;
const std::string kOpeningText =
    "\r\n 请点击上面的按钮开始生成，有任何问题请上 " + kAddress + " 给晨帆留言。";

HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::string NameOf(const Running& run, HWND hwnd) {
  if (hwnd == run.edit) return "编辑框1";
  if (hwnd == run.separate) return "按钮1";
  if (hwnd == run.mixed) return "按钮2";
  if (hwnd == run.window) return "the window";
  return hwnd ? "another window" : "nothing";
}

// Waits for the focus to reach the control; fails naming where it is instead.
void ExpectFocusOn(const Running& run, HWND control, const char* after) {
  const bool reached = PollUntil([&] { return FocusOf(run.window) == control; }, 5000);
  EXPECT_TRUE(reached) << "after " << after << " the focus is on " << NameOf(run, FocusOf(run.window))
                       << ", not on " << NameOf(run, control);
}

RECT ClientRectOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

TEST(MainWindow, TitleRectangleAndStylesAreTheTemplates) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  EXPECT_EQ(WindowText(run.window), kTitle);

  RECT r;
  GetWindowRect(run.window, &r);
  EXPECT_EQ(r.left, 645);
  EXPECT_EQ(r.top, 283);
  EXPECT_EQ(r.right - r.left, 630);
  EXPECT_EQ(r.bottom - r.top, 514);

  const LONG style = GetWindowLongA(run.window, GWL_STYLE), ex = GetWindowLongA(run.window, GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_MINIMIZE | WS_MAXIMIZE), 0);
  EXPECT_EQ(ex & WS_EX_TOPMOST, 0);
  EXPECT_EQ(GetWindow(run.window, GW_OWNER), nullptr) << "it must have a taskbar button of its own";
  // The client area outside the controls shows the button-face colour.
  POINT spot = {10, 470};
  ClientToScreen(run.window, &spot);
  COLORREF seen = CLR_INVALID;
  HDC screen = GetDC(nullptr);
  const bool painted =
      PollUntil([&] { return (seen = GetPixel(screen, spot.x, spot.y)) == GetSysColor(COLOR_BTNFACE); });
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(painted) << "background " << std::hex << seen << ", button face " << GetSysColor(COLOR_BTNFACE);

  SaveScreenshot(ArtifactPath("main_window.bmp"));
  CloseAndExpectExitCodeZero(&run);
}

TEST(MainWindow, ControlsHaveTheirPlacesCaptionsAndStyles) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  const LONG kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CENTER | BS_VCENTER | BS_MULTILINE;
  const LONG kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  // Bits that must be off: no default button, no scroll bars, no horizontal
  // scrolling, nothing read-only, masked, converted or aligned otherwise.
  const LONG kButtonNot = BS_DEFPUSHBUTTON | WS_DISABLED;
  const LONG kEditNot = ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_READONLY | ES_PASSWORD | ES_UPPERCASE |
                        ES_LOWERCASE | ES_NUMBER | ES_NOHIDESEL | ES_CENTER | ES_RIGHT | WS_DISABLED;
  struct Row {
    const char* what;
    HWND hwnd;
    RECT at;
    LONG on, off;
  } rows[] = {
      {"按钮1", run.separate, {24, 16, 305, 56}, kButtonStyle, kButtonNot},
      {"按钮2", run.mixed, {320, 16, 601, 56}, kButtonStyle, kButtonNot},
      {"编辑框1", run.edit, {24, 72, 600, 456}, kEditStyle, kEditNot},
      {"打印机", run.printer, {400, 32, 426, 58}, WS_CHILD, WS_VISIBLE | WS_TABSTOP},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RECT r = ClientRectOf(row.hwnd);
    EXPECT_EQ(r.left, row.at.left);
    EXPECT_EQ(r.top, row.at.top);
    EXPECT_EQ(r.right, row.at.right);
    EXPECT_EQ(r.bottom, row.at.bottom);
    const LONG style = GetWindowLongA(row.hwnd, GWL_STYLE);
    EXPECT_EQ(style & row.on, row.on);
    EXPECT_EQ(style & row.off, 0);
  }
  EXPECT_EQ(GetWindowLongA(run.separate, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(run.mixed, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_FALSE(IsWindowVisible(run.printer));

  const LONG ex = GetWindowLongA(run.edit, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_STATICEDGE);
  EXPECT_FALSE(ex & WS_EX_CLIENTEDGE);
  EXPECT_EQ(WindowText(run.edit), kOpeningText);
  const DWORD sel = static_cast<DWORD>(SendMessageA(run.edit, EM_GETSEL, 0, 0));
  EXPECT_EQ(LOWORD(sel), 0);
  EXPECT_EQ(HIWORD(sel), 0);
  EXPECT_GE(static_cast<DWORD>(SendMessageA(run.edit, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);

  CloseAndExpectExitCodeZero(&run);
}

TEST(MainWindow, FocusStartsInTheBoxAndTabRunsTheOrderBothWays) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  ExpectFocusOn(run, run.edit, "start-up");
  struct Step {
    bool shift;
    HWND* to;
  } steps[] = {
      {false, &run.separate}, {false, &run.mixed},   {false, &run.edit},  // Tab
      {true, &run.mixed},     {true, &run.separate}, {true, &run.edit},   // Shift+Tab
  };
  for (const Step& step : steps) {
    PressKey(VK_TAB, step.shift);
    ExpectFocusOn(run, *step.to, step.shift ? "Shift+Tab" : "Tab");
  }
  EXPECT_EQ(WindowText(run.edit), kOpeningText) << "Tab reached the box as a character";

  // Enter in the box breaks the line where the caret stands (at the start).
  PressKey(VK_RETURN);
  EXPECT_TRUE(PollUntil([&] { return WindowText(run.edit) == "\r\n" + kOpeningText; }, 5000))
      << WindowText(run.edit);

  // Deactivated and activated again, the window gives the focus back where it was.
  PressKey(VK_TAB);
  ExpectFocusOn(run, run.separate, "Tab");
  Child other;
  ASSERT_TRUE(other.Start(BuiltProgram("floor_window.exe"))) << other.error();
  HWND otherWindow = WaitForTopWindow(other.pid(), nullptr, nullptr);
  ASSERT_TRUE(otherWindow);
  ASSERT_TRUE(PollUntil([&] { return GetForegroundWindow() == otherWindow; }, 5000));
  PostMessageA(otherWindow, WM_CLOSE, 0, 0);
  DWORD code;
  other.WaitForExit(15000, &code);
  SetForegroundWindow(run.window);
  ASSERT_TRUE(PollUntil([&] { return GetForegroundWindow() == run.window; }, 5000));
  ExpectFocusOn(run, run.separate, "reactivation");

  // Enter on a button clicks nothing: neither is a default button. The Tab
  // after it shows that the program has taken the Enter.
  const std::string before = WindowText(run.edit);
  PressKey(VK_RETURN);
  PressKey(VK_TAB);
  ExpectFocusOn(run, run.mixed, "Enter on 按钮1 and Tab");
  EXPECT_EQ(WindowText(run.edit), before);
  EXPECT_EQ(FindTopWindow(run.child.pid(), "#32770", nullptr), nullptr) << "a box came up";

  CloseAndExpectExitCodeZero(&run);
}

TEST(MainWindow, ShiftEscapeLeavesItOpen) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  ExpectFocusOn(run, run.edit, "start-up");
  PressKey(VK_ESCAPE, true);
  // A Tab sent after it shows that the program has taken the Shift+Escape.
  PressKey(VK_TAB);
  ExpectFocusOn(run, run.separate, "Shift+Escape and Tab");
  EXPECT_TRUE(IsWindowVisible(run.window));
  EXPECT_TRUE(run.child.Running());
  CloseAndExpectExitCodeZero(&run);
}

TEST(MainWindow, EveryWayOfClosingEndsWithExitCodeZero) {
  struct Way {
    const char* what;
    void (*close)(const Running& run);
  } ways[] = {
      {"Escape in the box", [](const Running&) { PressKey(VK_ESCAPE); }},
      {"Escape on a button",
       [](const Running& run) {
         PressKey(VK_TAB);
         ExpectFocusOn(run, run.separate, "Tab");
         PressKey(VK_ESCAPE);
       }},
      {"Alt+F4", [](const Running&) { PressKey(VK_F4, false, false, true); }},
      {"the close box",
       [](const Running& run) {
         // The caption's last button, inside the fixed frame.
         RECT r;
         GetWindowRect(run.window, &r);
         const int frameX = GetSystemMetrics(SM_CXFIXEDFRAME), frameY = GetSystemMetrics(SM_CYFIXEDFRAME);
         const int width = GetSystemMetrics(SM_CXSIZE), height = GetSystemMetrics(SM_CYSIZE);
         const RECT close = {r.right - frameX - width, r.top + frameY, r.right - frameX,
                             r.top + frameY + height};
         const int x = (close.left + close.right) / 2, y = (close.top + close.bottom) / 2;
         EXPECT_EQ(SendMessageA(run.window, WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCLOSE) << x << ", " << y;
         EXPECT_TRUE(ClickAt({x, y})) << "the pointer did not reach " << x << ", " << y;
       }},
      {"Close on the system menu",
       [](const Running& run) { PostMessageA(run.window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Running run;
    ASSERT_NO_FATAL_FAILURE(Launch(&run));
    ExpectFocusOn(run, run.edit, "start-up");
    way.close(run);
    ExpectExitCodeZero(&run);
  }
}
