// Text on the clipboard: the bytes and the block size, the empty text, a
// clipboard held open elsewhere, and the two failures that must leave the
// copy unannounced.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "harness.h"
#include "runtime/clipboard.h"

namespace {
using harness::ReadClipboardText;
using harness::WriteClipboardText;

// A window of the test's own, to own the clipboard the way another program would.
class OwnerWindow {
 public:
  OwnerWindow()
      : hwnd_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
  ~OwnerWindow() { DestroyWindow(hwnd_); }
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

TEST(Clipboard, TextAndBlockOfLengthPlusOne) {
  const std::string sheet(1270, 'x');
  const std::pair<const char*, std::string> cases[] = {
      {"a sheet", sheet + "\r\n"},
      {"GBK bytes", "提示\r\n第二行"},
      {"empty", ""},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteClipboardText("marker"));
    EXPECT_TRUE(SetClipboardText(text.c_str()));
    std::string clip;
    size_t block = 0;
    EXPECT_TRUE(ReadClipboardText(&clip, &block));
    EXPECT_EQ(clip, text);
    EXPECT_EQ(block, text.size() + 1);
  }
}

TEST(Clipboard, HeldOpenByAnotherWindowAnswersFalseAndChangesNothing) {
  ASSERT_TRUE(WriteClipboardText("marker"));
  std::atomic<int> stage{0};  // 1: held open, 2: may close
  std::thread holder([&] {
    OwnerWindow owner;
    if (!OpenClipboard(owner.get())) {
      stage = -1;
      return;
    }
    stage = 1;
    harness::PollUntil([&] { return stage == 2; });
    CloseClipboard();
  });
  harness::PollUntil([&] { return stage != 0; });
  ASSERT_EQ(stage.load(), 1) << "the other window could not open the clipboard";

  bool answer = SetClipboardText("new");
  stage = 2;
  holder.join();
  EXPECT_FALSE(answer);
  std::string clip;
  EXPECT_TRUE(ReadClipboardText(&clip));
  EXPECT_EQ(clip, "marker");
}

// Swaps in failing steps for the life of the object.
class FailingStep {
 public:
  explicit FailingStep(ClipboardCalls calls) : previous_(SetClipboardCalls(calls)) { real() = previous_; }
  ~FailingStep() { SetClipboardCalls(previous_); }
  static ClipboardCalls& real() {
    static ClipboardCalls c;
    return c;
  }

 private:
  ClipboardCalls previous_;
};

void* g_refused = nullptr;

TEST(Clipboard, FailedAllocationLeavesTheClipboardAsItWas) {
  ASSERT_TRUE(WriteClipboardText("marker"));
  {
    FailingStep failing(ClipboardCalls{
        [](uint32_t, size_t) -> void* { return nullptr; },
        [](uint32_t format, void* block) { return FailingStep::real().setData(format, block); }});
    EXPECT_FALSE(SetClipboardText("new"));
  }
  std::string clip;
  EXPECT_TRUE(ReadClipboardText(&clip));
  EXPECT_EQ(clip, "marker");
}

TEST(Clipboard, RefusedBlockIsFreedAndTheCopyNotAnnounced) {
  ASSERT_TRUE(WriteClipboardText("marker"));
  g_refused = nullptr;
  {
    FailingStep failing(
        ClipboardCalls{[](uint32_t flags, size_t bytes) { return FailingStep::real().alloc(flags, bytes); },
                       [](uint32_t, void* block) -> void* {
                         g_refused = block;
                         return nullptr;
                       }});
    EXPECT_FALSE(SetClipboardText("new"));
  }
  ASSERT_NE(g_refused, nullptr);
  SetLastError(0);
  EXPECT_EQ(GlobalFlags(g_refused), static_cast<UINT>(GMEM_INVALID_HANDLE))
      << "the refused block was not freed";
}
}  // namespace
