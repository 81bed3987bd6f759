// The timed notice: the arguments it hands to MessageBoxTimeoutA (through a
// stand-in of the test library), and the real box under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/declared_functions.h"
#include "dll_test_support.h"
#include "harness.h"
#include "ks_testlib.h"
#include "worksheet/timed_notice.h"

namespace {
// The program's table with the notice's entry pointed at the test library.
class NoticeArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dlltest::TestLibPath();
    std::copy(std::begin(DeclaredFunctions), std::end(DeclaredFunctions), commands_);
    commands_[kMessageBoxTimeoutA].library = path_.c_str();
    InstallDllCommands(DllCommandTable{commands_, DeclaredFunctionTable.count});
    HMODULE lib = LoadLibraryA(path_.c_str());
    ASSERT_NE(lib, nullptr);
    lastNotice_ =
        reinterpret_cast<LastNoticeFn>(reinterpret_cast<void*>(GetProcAddress(lib, "KsLastNotice")));
    setAnswer_ = reinterpret_cast<SetNoticeAnswerFn>(
        reinterpret_cast<void*>(GetProcAddress(lib, "KsSetNoticeAnswer")));
    lib_ = lib;
  }
  void TearDown() override {
    ReleaseDllCommands();
    FreeLibrary(lib_);
  }

  std::string path_;
  DllCommand commands_[std::size(DeclaredFunctions)];
  HMODULE lib_ = nullptr;
  LastNoticeFn lastNotice_ = nullptr;
  SetNoticeAnswerFn setAnswer_ = nullptr;
};

// Whether p points into the test program's own image, where the constants lie.
bool InProgramImage(const void* p) {
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  HMODULE module = nullptr;
  return GetModuleHandleExA(kFlags, static_cast<const char*>(p), &module) &&
         module == GetModuleHandleA(nullptr);
}

TEST_F(NoticeArgumentsTest, OptionsAndDefaults) {
  struct Case {
    const char* name;
    std::optional<int32_t> style;
    std::optional<const char*> title;  // given: passed as a copy of the test's own, or null
    uintptr_t owner;
    std::optional<int32_t> timeout;
    uint32_t expectStyle;
    const char* expectTitle;
    uint32_t expectOwner;
    uint32_t expectTimeout;
  };
  const Case cases[] = {
      {"all omitted", {}, {}, 0, {}, 0x40, "提示", 0, 5000},
      {"style and time-out given as 0", 0, {}, 0, 0, 0, "提示", 0, 0},
      {"everything given", 0x31, "标题", 0x1234, 700, 0x31, "标题", 0x1234, 700},
      {"an owner alone passes as it is", {}, {}, 0x99, {}, 0x40, "提示", 0x99, 5000},
      {"a title given as null passes null", {}, nullptr, 0, {}, 0x40, "", 0, 5000},
  };
  const Text message = Text::Const("生成完成，复制完成。\r\n第二行");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setAnswer_(1);
    Text title = c.title && *c.title ? CopyText(*c.title) : Text();
    NoticeOptions options{.style = c.style, .owner = c.owner, .timeoutMs = c.timeout};
    if (c.title) options.title = title.get();
    EXPECT_EQ(ShowTimedNotice(message, options), 0);
    const NoticeCall& call = *lastNotice_();
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.owner, c.expectOwner);
    EXPECT_EQ(call.text, message.get()) << "the caller's own bytes, not a copy";
    EXPECT_STREQ(call.textBytes, message.c_str());
    if (c.title) {
      EXPECT_EQ(call.title, title.get()) << "the caller's own bytes, not a copy";
    } else {
      EXPECT_TRUE(InProgramImage(call.title)) << "the default is a constant, not a block of its own";
    }
    EXPECT_STREQ(call.titleBytes, c.expectTitle);
    EXPECT_EQ(call.style, c.expectStyle);
    EXPECT_EQ(call.language, 0u);
    EXPECT_EQ(call.timeoutMs, c.expectTimeout);
  }
}

TEST_F(NoticeArgumentsTest, OmittedTitleIsOneConstantOfFourBytes) {
  setAnswer_(1);
  ShowTimedNotice(Text::Const("x"));
  const char* first = lastNotice_()->title;
  setAnswer_(1);
  ShowTimedNotice(Text::Const("x"));
  const NoticeCall& call = *lastNotice_();
  EXPECT_EQ(call.title, first) << "each call passes the same constant";
  EXPECT_EQ(std::string(call.titleBytes), "\xCC\xE1\xCA\xBE");  // 提示
}

TEST_F(NoticeArgumentsTest, ResultIsTheAnswerMinusOne) {
  const std::pair<uint32_t, int32_t> cases[] = {{1, 0}, {0, -1}, {2, 1}, {0x80000000u, 0x7FFFFFFF}};
  for (const auto& [answer, result] : cases) {
    SCOPED_TRACE(answer);
    setAnswer_(answer);
    EXPECT_EQ(ShowTimedNotice(Text::Const("x")), result);
  }
}

TEST(TimedNotice, RealBoxShowsTextTitleAndIconAndLeavesOtherWindowsEnabled) {
  InstallDllCommands(DeclaredFunctionTable);
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);

  // The box runs its loop on this thread, so the harness watches it from a second one.
  harness::MessageBoxInfo box;
  bool found = false, otherWindowEnabled = false, closed = false;
  std::string icon;
  const DWORD uiThread = GetCurrentThreadId();
  std::thread watcher([&] {
    found = harness::WaitForMessageBox(GetCurrentProcessId(), &box);
    if (!found) {
      // Ends the box's own loop, whatever it shows, so the test fails instead of hanging.
      PostThreadMessageA(uiThread, WM_QUIT, 0, 0);
      return;
    }
    icon = harness::SystemIconShown(box);
    otherWindowEnabled = IsWindowEnabled(other) != FALSE;
    closed = harness::CloseMessageBox(box.hwnd);
  });
  const Text message =
      Text::Const("生成完成，复制完成。直接粘贴到WORD调整字体打印吧。\r\n建议使用四号字，刚好打印一张A4纸");
  int32_t result = ShowTimedNotice(message);
  watcher.join();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  DestroyWindow(other);
  ReleaseDllCommands();

  ASSERT_TRUE(found) << "no message box within " << harness::kDefaultTimeoutMs << " ms";
  EXPECT_EQ(result, 0) << "OK answers 1";
  EXPECT_EQ(box.title, "提示");
  EXPECT_EQ(box.text, message.c_str());
  EXPECT_EQ(icon, "IDI_ASTERISK") << "not the information icon on the screen";
  // The box is of this process, so its icon handle compares with ours.
  EXPECT_EQ(box.icon, LoadIconA(nullptr, IDI_INFORMATION));
  EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK}) << "one button, OK, and no Cancel";
  EXPECT_TRUE(otherWindowEnabled);
  EXPECT_TRUE(closed) << "the box did not close on OK";
}
}  // namespace
