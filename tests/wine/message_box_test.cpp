// The runtime's message box: an owner-less box is made task-modal, so the
// program's windows are disabled while it is open. The harness watches the box
// from a second thread, notes what it sees and presses OK.
#include <windows.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "harness.h"
#include "runtime/message_box.h"

namespace {
struct Seen {
  HWND other = nullptr;  // a window of the calling thread that the box does not own
  bool found = false, closed = false;
  harness::MessageBoxInfo box;
  bool otherEnabled = true;
};

// Shows the box with a watcher running; false when the watcher never saw it.
bool ShowWatched(Seen* seen, int32_t style) {
  const DWORD uiThread = GetCurrentThreadId();
  std::thread watcher([seen, uiThread] {
    seen->found = harness::WaitForMessageBox(GetCurrentProcessId(), &seen->box, 10000);
    if (!seen->found) {
      // Ends the box's own loop, so the test fails instead of hanging.
      PostThreadMessageA(uiThread, WM_QUIT, 0, 0);
      return;
    }
    seen->otherEnabled = IsWindowEnabled(seen->other) != FALSE;
    seen->closed = harness::CloseMessageBox(seen->box.hwnd);
  });
  int32_t answer = ShowMessageBox("报告\r\nline", style, "程序出现了故障");
  watcher.join();
  return seen->found && seen->closed && answer == IDOK;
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
    seen.other = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(seen.other, nullptr);
    ASSERT_TRUE(ShowWatched(&seen, c.style)) << "no message box was seen within 10 s";
    EXPECT_EQ(seen.box.text, "报告\r\nline");
    EXPECT_EQ(seen.box.title, "程序出现了故障");
    EXPECT_EQ(seen.otherEnabled, c.otherEnabled);
    EXPECT_TRUE(IsWindowEnabled(seen.other)) << "the window stays disabled after the box";
    DestroyWindow(seen.other);
  }
}
