// The window engine on a test window of its own: the created event's place in
// the build, events held back meanwhile, unit properties and their failures,
// the start window's failures, and the message loop's end.
#include "runtime/window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>
#include <utility>

#include "fault_capture.h"
#include "runtime/event_dispatch.h"
#include "runtime/fatal.h"
#include "runtime/init.h"
#include "runtime/program_path.h"
#include "runtime/unit_property.h"
#include "runtime/window_win32.h"

namespace {
constexpr WindowId kWindow = 0x52010005;
constexpr UnitId kSelf = 0x06010000, kButton = 0x16010001, kEdit = 0x16010002, kPrinter = 0x16010003;
constexpr WindowId kUnloaded = 0x52010006;  // in the templates, never loaded

struct CreatedSeen {
  int calls = 0;
  bool windowVisible = true;
  int liveControls = 0;
  int clicks = 0;
} g_seen;

void OnCreated() {
  ++g_seen.calls;
  g_seen.windowVisible = IsWindowVisible(FindLiveUnitWindow(kWindow, kSelf)) != FALSE;
  for (UnitId unit : {kButton, kEdit, kPrinter})
    g_seen.liveControls += FindLiveUnitWindow(kWindow, unit) ? 1 : 0;
}
void OnClick() { ++g_seen.clicks; }

const EventBinding kCreated[] = {{.event = 0, .handler = OnCreated}};
const EventBinding kClick[] = {{.event = 0, .handler = OnClick}};
const FontRequest kFont{
    .height = -16, .weight = FW_NORMAL, .charset = DEFAULT_CHARSET, .quality = PROOF_QUALITY, .face = ""};
const UnitTemplate kUnits[] = {
    {.id = kSelf,
     .name = "",
     .kind = UnitKind::Window,
     .left = 50,
     .top = 50,
     .width = 400,
     .height = 300,
     .visible = true,
     .text = "窗口测试",
     .events = kCreated,
     .eventCount = std::size(kCreated),
     .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU},
    {.id = kButton,
     .name = "按钮1",
     .kind = UnitKind::PushButton,
     .left = 10,
     .top = 10,
     .width = 100,
     .height = 30,
     .visible = true,
     .tabStop = true,
     .text = "按钮",
     .events = kClick,
     .eventCount = std::size(kClick),
     .style = BS_PUSHBUTTON},
    {.id = kEdit,
     .name = "编辑框1",
     .kind = UnitKind::EditBox,
     .left = 10,
     .top = 50,
     .width = 300,
     .height = 200,
     .visible = true,
     .tabStop = true,
     .text = "\r\n开头",
     .style = ES_MULTILINE | ES_WANTRETURN,
     .exStyle = WS_EX_STATICEDGE,
     .font = &kFont},
    {.id = kPrinter,
     .name = "打印机",
     .kind = UnitKind::Printer,
     .left = 200,
     .top = 10,
     .width = 26,
     .height = 26},
};
const WindowTemplate kTemplate{
    .id = kWindow, .units = kUnits, .unitCount = std::size(kUnits), .escapeCloses = true};
const WindowTemplate kUnloadedTemplate{
    .id = kUnloaded, .units = kUnits, .unitCount = std::size(kUnits), .escapeCloses = true};
const WindowTemplate* const kTemplates[] = {&kTemplate, &kUnloadedTemplate};

const DllCommandTable kNoCommands{nullptr, 0};

// Creates a window whose build raises a click while the edit box is being made.
HHOOK g_cbt = nullptr;
LRESULT CALLBACK ClickWhileBuilding(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lp);
    if (HIWORD(create->lpcs->lpszClass) && lstrcmpiA(create->lpcs->lpszClass, "EDIT") == 0)
      RaiseEvent(kWindow, kButton, 0);
  }
  return CallNextHookEx(g_cbt, code, wp, lp);
}

LRESULT CALLBACK RefuseWindows(int code, WPARAM wp, LPARAM lp) {
  return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, wp, lp);
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

// The test window for one case, gone with it, so that no case leans on a
// window another case made (the engine has only a few window slots).
class TestWindow {
 public:
  TestWindow() { LoadStartWindow(kWindow); }
  ~TestWindow() {
    if (HWND window = FindLiveUnitWindow(kWindow, kSelf)) DestroyWindow(window);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
};
}  // namespace

class WindowEngine : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitRuntime(kTemplates, std::size(kTemplates), kNoCommands); }
};

TEST_F(WindowEngine, InitMakesTheProgramsDirectoryCurrent) {
  char exe[MAX_PATH], current[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  GetCurrentDirectoryA(sizeof current, current);
  EXPECT_EQ(std::string(GetProgramDirectory().c_str()), DirectoryOf(exe));
  EXPECT_EQ(DirectoryOf(std::string(current) + "\\x"), DirectoryOf(exe));
}

TEST_F(WindowEngine, CreatedEventRunsOnceAfterEveryControlAndBeforeTheWindowShows) {
  g_seen = {};
  g_cbt = SetWindowsHookExA(WH_CBT, ClickWhileBuilding, nullptr, GetCurrentThreadId());
  TestWindow loaded;
  UnhookWindowsHookEx(g_cbt);

  EXPECT_EQ(g_seen.calls, 1);
  EXPECT_FALSE(g_seen.windowVisible);
  EXPECT_EQ(g_seen.liveControls, 3);
  EXPECT_EQ(g_seen.clicks, 0) << "a click raised while the window was built reached its handler";

  HWND window = FindLiveUnitWindow(kWindow, kSelf);
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window) || IsZoomed(window));
  EXPECT_FALSE(IsWindowVisible(FindLiveUnitWindow(kWindow, kPrinter)));
  HWND edit = FindLiveUnitWindow(kWindow, kEdit);
  DWORD from = 1, to = 1;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 0u);
  EXPECT_TRUE(GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_STATICEDGE);

  // The font asked for; the button keeps the default GUI font.
  LOGFONTA font = {};
  ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), sizeof font, &font));
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
  EXPECT_STREQ(font.lfFaceName, "");
  EXPECT_EQ(SendMessageA(FindLiveUnitWindow(kWindow, kButton), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));

  // The program's icon, large and small; the button-face background.
  for (auto [which, size] : {std::pair{ICON_BIG, 32}, std::pair{ICON_SMALL, 16}}) {
    SCOPED_TRACE(size);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, which, 0)), &info));
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));

  // Once built, a click flows.
  SendMessageA(FindLiveUnitWindow(kWindow, kButton), BM_CLICK, 0, 0);
  EXPECT_EQ(g_seen.clicks, 1);
}

TEST_F(WindowEngine, TextPropertyRoundTripsItsBytesAndReadsNullWhenEmpty) {
  TestWindow loaded;
  struct Case {
    const char* what;
    UnitId unit;
    std::string text;
  } cases[] = {
      {"edit box, GBK with line breaks", kEdit, "第一行\r\n  1 + 2 =\r\n\r\n"},
      {"button caption", kButton, "随机生成-加减分开"},
      {"window title", kSelf, "标题 - 晨帆软件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteUnitProperty(kWindow, c.unit, kPropertyText, c.text.c_str());
    Text back = ReadUnitProperty(kWindow, c.unit, kPropertyText);
    ASSERT_FALSE(back.IsNull());
    EXPECT_EQ(std::string(back.c_str()), c.text);
  }
  WriteUnitProperty(kWindow, kEdit, kPropertyText, "");
  EXPECT_TRUE(ReadUnitProperty(kWindow, kEdit, kPropertyText).IsNull());
}

// Tab is taken before dispatch in any loop of the thread (the notice's too),
// so it moves the focus and never reaches the edit box as a character.
TEST_F(WindowEngine, TabMovesTheFocusInALoopOfSomeoneElse) {
  TestWindow loaded;
  HWND edit = FindLiveUnitWindow(kWindow, kEdit), button = FindLiveUnitWindow(kWindow, kButton);
  WriteUnitProperty(kWindow, kEdit, kPropertyText, "text");
  SetFocus(edit);
  ASSERT_EQ(GetFocus(), edit);
  PostMessageA(edit, WM_KEYDOWN, VK_TAB, 1);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(GetFocus(), button) << "the tab order runs from the last unit to the first";
  EXPECT_EQ(std::string(ReadUnitProperty(kWindow, kEdit, kPropertyText).c_str()), "text");
}

#if GTEST_HAS_DEATH_TEST
TEST_F(WindowEngine, FailuresOfPropertiesAndOfTheStartWindowReachTheHandler) {
  TestWindow loaded;  // a death test's child runs the case again, window and all
  struct Case {
    const char* what;
    void (*raise)();
    std::string text;
  } cases[] = {
      {"read in a window the templates lack", [] { ReadUnitProperty(0x52010009, kEdit, kPropertyText); },
       "未载入欲访问窗口组件所在的窗口\r\n1375797257, 369164290\r\n未找到所指定的窗口\r\n"},
      {"write in a window the templates lack",
       [] { WriteUnitProperty(0x52010009, kEdit, kPropertyText, "x"); },
       "未载入欲访问窗口组件所在的窗口\r\n1375797257, 369164290\r\n未找到所指定的窗口\r\n"},
      {"read in a window not loaded", [] { ReadUnitProperty(kUnloaded, kEdit, kPropertyText); },
       "读取组件属性时发现指定窗口尚未载入\r\n1375797254, 369164290\r\n\"\"\r\n\"\"\r\n"},
      {"write in a window not loaded", [] { WriteUnitProperty(kUnloaded, kEdit, kPropertyText, "x"); },
       "修改组件属性时发现指定窗口尚未载入\r\n1375797254, 369164290\r\n\"\"\r\n\"\"\r\n"},
      {"a control the loaded window lacks", [] { ReadUnitProperty(kWindow, 0x16010099, kPropertyText); },
       "读取组件属性时发现指定窗口尚未载入\r\n1375797253, 369164441\r\n\"\"\r\n未找到所指定的窗口组件\r\n"},
      {"a start window the templates lack", [] { LoadStartWindow(0x52010009); },
       "载入启动窗口失败\r\n1375797257, 0\r\n未找到所指定的窗口\r\n"},
      {"a start window that cannot be created",
       [] {
         SetWindowsHookExA(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
         LoadStartWindow(kUnloaded);
       },
       "载入启动窗口失败\r\n1375797254, 0\r\n\"\"\r\n\"\"\r\n"},
      {"no window templates at all", [] { InitRuntime(nullptr, 0, kNoCommands); },
       "载入窗口模板数据段出错!\r\n0, 0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          SetFaultHandler(PrintingFaultHandler);
          c.raise();
        },
        testing::ExitedWithCode(-1), FaultPattern(0, c.text));
  }
}
#endif

// Once the loop has run, the last window's end posts the quit message.
TEST_F(WindowEngine, LoopEndsWithCodeZeroOnceTheLastWindowIsClosed) {
  TestWindow loaded;
  HWND window = FindLiveUnitWindow(kWindow, kSelf);
  ASSERT_TRUE(window);
  PostMessageA(window, WM_CLOSE, 0, 0);
  RunMessageLoop();
  EXPECT_EQ(QuitExitCode(), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindLiveUnitWindow(kWindow, kSelf), nullptr);
}
