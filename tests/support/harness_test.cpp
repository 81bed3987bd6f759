// The harness checked against windows of its own process, inside the desktop
// that scripts/gtest-run makes.
#include "harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
using namespace harness;

TEST(Desktop, HasTheSizeOfTheRunAndTheScreenshotShowsAllOfIt) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  const std::string path = ArtifactPath("desktop.bmp");
  ASSERT_TRUE(SaveScreenshot(path));
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  BITMAPFILEHEADER head;
  BITMAPINFOHEADER info;
  DWORD n1 = 0, n2 = 0;
  ReadFile(file, &head, sizeof head, &n1, nullptr);
  ReadFile(file, &info, sizeof info, &n2, nullptr);
  const DWORD size = GetFileSize(file, nullptr);
  CloseHandle(file);
  ASSERT_EQ(n1 + n2, sizeof head + sizeof info);
  EXPECT_EQ(head.bfType, 0x4D42);
  EXPECT_EQ(info.biWidth, 1920);
  EXPECT_EQ(info.biHeight, 1080);
  EXPECT_EQ(info.biBitCount, 24);
  EXPECT_EQ(size, head.bfOffBits + 1920u * 3u * 1080u);
}

TEST(Paths, WindowsPathsOfUnixAndWindowsForms) {
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"/work/build/x.exe", "Z:\\work\\build\\x.exe"},
      {"/work/build/", "Z:\\work\\build"},
      {"C:/windows/", "C:\\windows"},
      {"Z:\\", "Z:\\"},
  };
  for (const Row& row : rows) EXPECT_EQ(WindowsPath(row.in), row.out) << row.in;
}

TEST(Paths, BuiltProgramFindsThisTestAndNamesAMissingOneInTheTree) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  EXPECT_EQ(lstrcmpiA(BuiltProgram("harness_tests.exe").c_str(), self), 0)
      << BuiltProgram("harness_tests.exe");
  const std::string missing = BuiltProgram("no_such_program.exe");
  EXPECT_FALSE(FileExists(missing));
  EXPECT_NE(missing.find("\\no_such_program.exe"), std::string::npos) << missing;
}

bool g_handled = false;
LRESULT CALLBACK PollTestProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) g_handled = true;
  return DefWindowProcA(h, m, w, l);
}

TEST(PollUntil, GivesUpAtTheDeadlineAndPumpsMessagesMeanwhile) {
  DWORD start = GetTickCount();
  EXPECT_FALSE(PollUntil([] { return false; }, 300));
  DWORD spent = GetTickCount() - start;
  EXPECT_GE(spent, 300u);
  EXPECT_LT(spent, 2000u);

  // A posted message is handled while waiting: the wait pumps.
  g_handled = false;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PollTestProc;
  wc.lpszClassName = "KsPollTest";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowA("KsPollTest", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(hwnd, WM_APP, 0, 0);
  EXPECT_TRUE(PollUntil([] { return g_handled; }, 5000));
  DestroyWindow(hwnd);
}

TEST(Child, ReportsTheExitCodeAndAProgramThatCannotStart) {
  Child child;
  ASSERT_TRUE(child.Start("C:\\windows\\system32\\cmd.exe", "/c exit 7")) << child.error();
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(kDefaultTimeoutMs, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(child.Running());

  Child missing;
  EXPECT_FALSE(missing.Start("C:\\no\\such.exe"));
  EXPECT_NE(missing.error().find("C:\\no\\such.exe"), std::string::npos) << missing.error();
}

// Boxes of this process, shown from a second thread, so that the classifier is
// seen to tell the icons apart.
TEST(MessageBoxes, TextTitleButtonsAndIconOfEachStandardIcon) {
  struct Row {
    UINT style;
    const char* icon;
  } rows[] = {
      {MB_ICONHAND, "IDI_HAND"},
      {MB_ICONQUESTION, "IDI_QUESTION"},
      {MB_ICONEXCLAMATION, "IDI_EXCLAMATION"},
      {MB_ICONASTERISK, "IDI_ASTERISK"},
      {MB_OK, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.icon);
    int answer = 0;
    std::atomic<DWORD> thread{0};
    std::thread shower([&] {
      thread = GetCurrentThreadId();
      answer = MessageBoxA(nullptr, "口算\r\n第二行", "标题", row.style);
    });
    MessageBoxInfo box;
    bool found = WaitForMessageBox(GetCurrentProcessId(), &box);
    if (found) {
      EXPECT_EQ(box.title, "标题");
      EXPECT_EQ(box.text, "口算\r\n第二行");
      EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
      EXPECT_EQ(box.buttons.size(), 1u);
      EXPECT_EQ(box.owner, nullptr);
      EXPECT_EQ(SystemIconShown(box), row.icon);
      EXPECT_TRUE(CloseMessageBox(box.hwnd));
    } else {
      ADD_FAILURE() << "no message box appeared";
      PostThreadMessageA(thread, WM_QUIT, 0, 0);
    }
    shower.join();
    if (found) {
      EXPECT_EQ(answer, IDOK);
    }
  }
}

int g_clicks = 0;
LRESULT CALLBACK InputTestProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED && LOWORD(w) == 1) ++g_clicks;
  return DefWindowProcA(h, m, w, l);
}

struct TestWindow {
  HWND frame = nullptr, button = nullptr, edit = nullptr;

  TestWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = InputTestProc;
    wc.lpszClassName = "KsInputTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    frame = CreateWindowA("KsInputTest", "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 200,
                          nullptr, nullptr, nullptr, nullptr);
    button = CreateWindowA("BUTTON", "press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 30, frame,
                           reinterpret_cast<HMENU>(1), nullptr, nullptr);
    edit = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 60, 200, 24, frame,
                         reinterpret_cast<HMENU>(2), nullptr, nullptr);
    g_clicks = 0;
  }
  ~TestWindow() { DestroyWindow(frame); }
};

TEST(Input, ClickButtonRaisesOneClickAndPressKeyTypesWithShift) {
  TestWindow w;
  ClickButton(w.button);
  EXPECT_TRUE(PollUntil([] { return g_clicks > 0; }, 5000));
  PollUntil([] { return false; }, 100);  // no second click trails the first
  EXPECT_EQ(g_clicks, 1);

  SetForegroundWindow(w.frame);
  SetFocus(w.edit);
  ASSERT_TRUE(PollUntil([&] { return GetFocus() == w.edit; }, 5000));
  PressKey('K');
  PressKey('K', true);
  EXPECT_TRUE(PollUntil([&] { return WindowText(w.edit) == "kK"; }, 5000)) << WindowText(w.edit);
}

TEST(Clipboard, WrittenTextReadsBackWithItsBlock) {
  const std::string marker = "口算 marker\r\n";
  ASSERT_TRUE(WriteClipboardText(marker));
  std::string text;
  size_t size = 0;
  ASSERT_TRUE(ReadClipboardText(&text, &size));
  EXPECT_EQ(text, marker);
  EXPECT_GE(size, marker.size() + 1);
}

}  // namespace
