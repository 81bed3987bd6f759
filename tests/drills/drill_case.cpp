#include "drill_case.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "harness.h"

using namespace harness;

ExpectedBox OwnErrorBox(const std::string& text) {
  ExpectedBox box;
  box.title = "错误";
  box.text = text;
  box.icon = "IDI_HAND";
  box.onlyOk = true;
  box.leavesWindowsEnabled = true;
  return box;
}

namespace {
std::string ExitText(const Child& child) {
  DWORD code = 0;
  if (child.Running() || !GetExitCodeProcess(child.handle(), &code)) return "the drill still runs";
  char text[64];
  snprintf(text, sizeof text, "the drill ended with exit code 0x%08lX", code);
  return text;
}

void CheckBox(const MessageBoxInfo& box, const ExpectedBox& want, DWORD pid) {
  EXPECT_EQ(box.title, want.title) << "title bytes " << Hex(box.title);
  EXPECT_EQ(box.text, want.text) << "text bytes " << Hex(box.text) << "\n  expected " << Hex(want.text);
  if (want.icon) {
    EXPECT_EQ(SystemIconShown(box), want.icon);
  }
  if (want.onlyOk) {
    EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK}) << box.buttons.size() << " buttons";
  }
  if (want.leavesWindowsEnabled) {
    EXPECT_EQ(box.owner, nullptr);
    HWND window = FindTopWindow(pid, "KsDrillWindow", nullptr);
    EXPECT_NE(window, nullptr) << "the drill shows no window of its own";
    if (window) {
      EXPECT_TRUE(IsWindowEnabled(window)) << "the box disabled the drill's window: task-modal";
    }
  }
}
}  // namespace

void RunDrillCase(const DrillCase& c) {
  const std::string marker = ArtifactPath(std::string(c.drill) + ".marker");
  DeleteFileA(marker.c_str());
  Child child;
  ASSERT_TRUE(child.Start(BuiltProgram("ks_drill.exe"), std::string(c.drill) + " \"" + marker + "\""))
      << child.error();

  for (size_t i = 0; i < c.boxes.size(); ++i) {
    const ExpectedBox& want = c.boxes[i];
    SCOPED_TRACE("box " + std::to_string(i + 1) + " \"" + want.title + "\"");
    MessageBoxInfo box;
    if (!WaitForMessageBox(child.pid(), &box)) {
      SaveScreenshot(ArtifactPath(std::string(c.drill) + ".bmp"));
      FAIL() << "the box never appeared; " << ExitText(child);
    }
    CheckBox(box, want, child.pid());
    if (want.screenshot) {
      EXPECT_TRUE(SaveScreenshot(ArtifactPath(want.screenshot)));
    }
    if (testing::Test::HasFailure()) SaveScreenshot(ArtifactPath(std::string(c.drill) + ".bmp"));
    ASSERT_TRUE(CloseMessageBox(box.hwnd)) << "the box did not close through its OK button";
  }

  // Nothing more may show: the drill ends, or a box that should not be there appears.
  for (int extra = 0; extra < 3; ++extra) {
    MessageBoxInfo box;
    PollUntil([&] { return !child.Running() || WaitForMessageBox(child.pid(), &box, 0); });
    if (!box.hwnd) break;
    ADD_FAILURE() << "a box that should not be there: \"" << box.title << "\": " << box.text;
    SaveScreenshot(ArtifactPath(std::string(c.drill) + ".bmp"));
    CloseMessageBox(box.hwnd);
  }
  DWORD code = 0;
  ASSERT_TRUE(child.WaitForExit(kDefaultTimeoutMs, &code)) << "the drill did not end";
  EXPECT_EQ(code, c.exitCode) << ExitText(child);
  EXPECT_EQ(FileExists(marker), c.cleanupRuns)
      << (c.cleanupRuns ? "the exit clean-up did not run" : "the exit clean-up ran after a fault");
}
