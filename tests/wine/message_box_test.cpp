// The runtime's message box: an owner-less box is made task-modal, so the
// program's windows are disabled while it is open. A watcher thread finds the
// box among the calling thread's windows, notes what it sees and presses OK.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "runtime/message_box.h"

namespace {
struct Seen {
  DWORD thread = 0;
  HWND other = nullptr;  // a window of the calling thread that the box does not own
  bool found = false;
  std::string text, title;
  bool otherEnabled = true;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
  char cls[16] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(param) = hwnd;
  return FALSE;
}

DWORD WINAPI Watch(void* param) {
  auto* seen = static_cast<Seen*>(param);
  HWND box = nullptr;
  for (DWORD deadline = GetTickCount() + 10000; !box && GetTickCount() < deadline; Sleep(20))
    EnumThreadWindows(seen->thread, FindBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return 1;
  char text[512] = {}, title[128] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  GetWindowTextA(box, title, sizeof title);
  seen->text = text;
  seen->title = title;
  seen->otherEnabled = IsWindowEnabled(seen->other) != FALSE;
  seen->found = true;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return 0;
}

// Shows the box with a watcher running; false when the watcher never saw it.
bool ShowWatched(Seen* seen, int32_t style) {
  seen->thread = GetCurrentThreadId();
  HANDLE watcher = CreateThread(nullptr, 0, Watch, seen, 0, nullptr);
  int32_t answer = ShowMessageBox("报告\r\nline", style, "程序出现了故障");
  WaitForSingleObject(watcher, 15000);
  CloseHandle(watcher);
  return seen->found && answer == IDOK;
}
}  // namespace

TEST(RuntimeMessageBox, OwnerlessBoxDisablesTheProgramsWindowsUnlessSystemModal) {
  struct Case {
    const char* what;
    int32_t style;
    bool otherEnabled;
  } cases[] = {
      {"stop icon alone: made task-modal", MB_ICONERROR, false},
      {"system-modal is left as it is", MB_ICONERROR | MB_SYSTEMMODAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seen seen;
    seen.other = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(seen.other, nullptr);
    ASSERT_TRUE(ShowWatched(&seen, c.style)) << "no message box was seen within 10 s";
    EXPECT_EQ(seen.text, "报告\r\nline");
    EXPECT_EQ(seen.title, "程序出现了故障");
    EXPECT_EQ(seen.otherEnabled, c.otherEnabled);
    EXPECT_TRUE(IsWindowEnabled(seen.other)) << "the window stays disabled after the box";
    DestroyWindow(seen.other);
  }
}
