// The timed notice: the arguments it hands to MessageBoxTimeoutA (through a
// stand-in of the test library), and the real box under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "common/declared_functions.h"
#include "dll_test_support.h"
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
    lastNotice_ = reinterpret_cast<LastNoticeFn>(reinterpret_cast<void*>(GetProcAddress(lib, "KsLastNotice")));
    setAnswer_ = reinterpret_cast<SetNoticeAnswerFn>(reinterpret_cast<void*>(GetProcAddress(lib, "KsSetNoticeAnswer")));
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

// What the watcher saw of the real box.
struct SeenBox {
  bool found = false;
  std::string title, text;
  bool informationIcon = false;
  bool okButton = false, cancelButton = false;
  bool otherWindowEnabled = false;
};

struct BoxSearch {
  const char* title;
  HWND found;
};

BOOL CALLBACK MatchBox(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<BoxSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[32] = {}, text[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, text, sizeof text);
  if (pid == GetCurrentProcessId() && strcmp(cls, "#32770") == 0 && strcmp(text, search->title) == 0 &&
      IsWindowVisible(hwnd)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND FindBox(const char* title) {
  BoxSearch search{title, nullptr};
  EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The icon of the box's icon static, whatever its control id.
BOOL CALLBACK MatchIcon(HWND child, LPARAM lp) {
  char cls[16] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") != 0 || (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
  *reinterpret_cast<HICON*>(lp) = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
  return FALSE;
}

HICON BoxIcon(HWND box) {
  HICON icon = nullptr;
  EnumChildWindows(box, MatchIcon, reinterpret_cast<LPARAM>(&icon));
  return icon;
}

std::string ControlText(HWND box, int id) {
  char text[512] = {};
  GetDlgItemTextA(box, id, text, sizeof text);
  return text;
}

TEST(TimedNotice, RealBoxShowsTextTitleAndIconAndLeavesOtherWindowsEnabled) {
  InstallDllCommands(DeclaredFunctionTable);
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);

  SeenBox seen;
  const DWORD uiThread = GetCurrentThreadId();
  std::thread watcher([&] {
    HWND box = nullptr;
    const DWORD deadline = GetTickCount() + 15000;
    while (!box && GetTickCount() < deadline) {
      box = FindBox("提示");
      if (!box) Sleep(20);
    }
    if (!box) {
      // Ends the box's own loop, whatever it shows, so the test fails instead of hanging.
      PostThreadMessageA(uiThread, WM_QUIT, 0, 0);
      return;
    }
    seen.found = true;
    char title[64] = {};
    GetWindowTextA(box, title, sizeof title);
    seen.title = title;
    seen.text = ControlText(box, 0xFFFF);
    HICON icon = BoxIcon(box);
    seen.informationIcon = icon && icon == LoadIconA(nullptr, IDI_INFORMATION);
    seen.okButton = GetDlgItem(box, IDOK) != nullptr;
    seen.cancelButton = GetDlgItem(box, IDCANCEL) != nullptr;
    seen.otherWindowEnabled = IsWindowEnabled(other) != FALSE;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  const Text message = Text::Const("生成完成，复制完成。直接粘贴到WORD调整字体打印吧。\r\n建议使用四号字，刚好打印一张A4纸");
  int32_t result = ShowTimedNotice(message);
  watcher.join();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  DestroyWindow(other);
  ReleaseDllCommands();

  ASSERT_TRUE(seen.found) << "no box titled 提示 within 15 s";
  EXPECT_EQ(result, 0) << "OK answers 1";
  EXPECT_EQ(seen.title, "提示");
  EXPECT_EQ(seen.text, message.c_str());
  EXPECT_TRUE(seen.informationIcon);
  EXPECT_TRUE(seen.okButton);
  EXPECT_FALSE(seen.cancelButton);
  EXPECT_TRUE(seen.otherWindowEnabled);
}
}  // namespace
