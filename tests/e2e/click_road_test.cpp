// The road of one click through the real program: the sheet in the box and on
// the clipboard, the notice that follows, what a held clipboard and typed text
// change, clicks while notices are shown (nested, and a burst of them), and
// how long the road takes beside the harness doing the same work itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "program_window.h"
#include "sheet_shape.h"

namespace {
using namespace harness;
using namespace e2e;

struct Button {
  const char* name;
  HWND Running::*hwnd;
  SheetOrder order;
  const char* notice;
  size_t noticeBytes;
  size_t lineBreakAt;  // where the notice's one CR LF stands
};
const char kSeparateNotice[] =
    "生成完成，复制完成。直接粘贴到ORD调整字体打印吧。\r\n建议使用四号字，刚好打印一张A4纸";
const char kMixedNotice[] =
    "生成完成，复制完成。直接粘贴到WORD调整字体打印吧。\r\n建议使用四号字，刚好打印一张A4纸";
const Button kSeparate{"按钮1", &Running::separate, SheetOrder::Separate, kSeparateNotice, 83, 49};
const Button kMixed{"按钮2", &Running::mixed, SheetOrder::Mixed, kMixedNotice, 84, 50};

void Click(const Running& run, const Button& button) { ClickButton(run.*button.hwnd); }

// The notices the program shows now.
std::vector<HWND> Notices(DWORD pid) { return ShownDialogs(pid); }

// Whether the box's selection is from..to: a selection posted to it has been dispatched.
bool HasSelection(HWND edit, WORD from, WORD to) {
  DWORD_PTR sel = 0;
  return SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &sel) &&
         sel == static_cast<DWORD>(MAKELONG(from, to));
}

// A notice that is not among those already seen.
HWND WaitForAnotherNotice(DWORD pid, const std::vector<HWND>& seen) {
  HWND found = nullptr;
  PollUntil([&] {
    for (HWND hwnd : Notices(pid))
      if (std::find(seen.begin(), seen.end(), hwnd) == seen.end()) return (found = hwnd) != nullptr;
    return false;
  });
  return found;
}

void ExpectTheNotice(const Running& run, const MessageBoxInfo& box, const Button& button) {
  SCOPED_TRACE(std::string("the notice of ") + button.name);
  EXPECT_EQ(box.title, "提示");
  EXPECT_EQ(box.text, button.notice);
  EXPECT_EQ(box.text.size(), button.noticeBytes);
  EXPECT_EQ(box.text.find("\r\n"), button.lineBreakAt);
  EXPECT_EQ(box.text.rfind("\r\n"), button.lineBreakAt) << "more than one line break";
  EXPECT_EQ(SystemIconShown(box), "IDI_ASTERISK") << "not the information icon";
  EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_TRUE(IsWindowEnabled(run.window)) << "the notice disabled the main window";
}

// The box holds a sheet of the order, and the clipboard the same bytes as
// CF_TEXT in a block of the text and its NUL. Returns the box's text.
std::string ExpectSheetInBoxAndOnClipboard(const Running& run, SheetOrder order) {
  const std::string box = WindowText(run.edit);
  EXPECT_EQ(SheetFault(box, order), "") << "in the box";
  std::string clip;
  size_t block = 0;
  EXPECT_TRUE(ReadClipboardText(&clip, &block)) << "no CF_TEXT on the clipboard";
  EXPECT_TRUE(clip == box) << "the clipboard holds " << clip.size() << " bytes: " << clip.substr(0, 80);
  EXPECT_EQ(block, kSheetBytes + 1);
  return box;
}

void CloseAllNotices(const Running& run) {
  for (int i = 0; i < 40; ++i) {
    const std::vector<HWND> open = Notices(run.child.pid());
    if (open.empty()) return;
    EXPECT_TRUE(CloseMessageBox(open.front())) << "a notice did not close on OK";
  }
  ADD_FAILURE() << "notices kept coming";
}

const std::string kMarker = "marker of the harness";
}  // namespace

TEST(ClickRoad, EachButtonLeavesItsSheetInTheBoxAndOnTheClipboardAndShowsItsNotice) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  ASSERT_TRUE(WriteClipboardText(kMarker));
  // The second click comes after the first notice was closed at once: it
  // runs the whole road again, with one notice of its own.
  for (const Button* button : {&kSeparate, &kMixed}) {
    SCOPED_TRACE(button->name);
    Click(run, *button);
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(run.child.pid(), &box)) << "no notice";
    ExpectTheNotice(run, box, *button);
    EXPECT_EQ(Notices(run.child.pid()).size(), 1u);
    ExpectSheetInBoxAndOnClipboard(run, button->order);
    SaveScreenshot(ArtifactPath(std::string("click_") +
                                (button->order == SheetOrder::Mixed ? "mixed" : "separate") + ".bmp"));
    ASSERT_TRUE(CloseMessageBox(box.hwnd));
    EXPECT_TRUE(PollUntil([&] { return Notices(run.child.pid()).empty(); }, 5000));
    EXPECT_TRUE(run.child.Running());
  }
  CloseAndExpectExitCodeZero(&run);
}

TEST(ClickRoad, TypedTextIsReplacedWholeAndNeverReachesTheClipboard) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  ASSERT_TRUE(WriteClipboardText(kMarker));
  // The focus starts in the box, with the caret before the opening text. That
  // text begins with CR LF of its own, so only a second one shows that Enter
  // has been taken too: a late Enter would close the notice.
  for (WORD key : {WORD('A'), WORD('B'), WORD('C'), WORD(VK_RETURN)}) PressKey(key);
  ASSERT_TRUE(PollUntil([&] { return WindowText(run.edit).rfind("abc\r\n\r\n", 0) == 0; }, 5000))
      << "the keys did not reach the box: " << WindowText(run.edit);

  Click(run, kSeparate);
  MessageBoxInfo box;
  ASSERT_TRUE(WaitForMessageBox(run.child.pid(), &box)) << "no notice";
  const std::string sheet = ExpectSheetInBoxAndOnClipboard(run, SheetOrder::Separate);
  EXPECT_EQ(sheet.find("abc"), std::string::npos);
  ASSERT_TRUE(CloseMessageBox(box.hwnd));
  CloseAndExpectExitCodeZero(&run);
}

TEST(ClickRoad, WhileTheClipboardIsHeldOpenAClickFillsTheBoxLeavesTheClipboardAndShowsNoNotice) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  ASSERT_TRUE(WriteClipboardText(kMarker));
  // Held by a window of ours: an owner-less open would share it under Wine.
  HWND holder = CreateWindowA("STATIC", "holder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(holder);
  ASSERT_TRUE(OpenClipboard(holder));
  const DWORD sequence = GetClipboardSequenceNumber();

  Click(run, kSeparate);
  std::string box;
  const bool filled =
      PollUntil([&] { return SheetFault(box = WindowText(run.edit), SheetOrder::Separate).empty(); });
  // The box is filled before the copy. A selection posted now is dispatched by
  // the next loop that runs on the program's thread: its own once the handler
  // has returned, or a notice's, whose box then exists. So once the selection
  // is taken, a notice of this click would be there to see.
  PostMessageA(run.edit, EM_SETSEL, 3, 7);
  const bool handled = PollUntil([&] { return HasSelection(run.edit, 3, 7); });
  const size_t notices = Dialogs(run.child.pid()).size();
  const DWORD sequenceAfter = GetClipboardSequenceNumber();
  CloseClipboard();
  DestroyWindow(holder);

  EXPECT_TRUE(filled) << "the box holds " << box.substr(0, 80);
  ASSERT_TRUE(handled) << "the selection posted behind the click was never dispatched";
  EXPECT_EQ(notices, 0u) << "a notice came although the copy failed";
  if (notices) CloseAllNotices(run);
  EXPECT_EQ(sequenceAfter, sequence) << "the clipboard changed while it was held";
  std::string clip;
  EXPECT_TRUE(ReadClipboardText(&clip));
  EXPECT_EQ(clip, kMarker);
  EXPECT_TRUE(run.child.Running());

  // Released, the clipboard takes the next sheet as usual.
  Click(run, kMixed);
  MessageBoxInfo shown;
  ASSERT_TRUE(WaitForMessageBox(run.child.pid(), &shown)) << "no notice after the clipboard was released";
  ExpectSheetInBoxAndOnClipboard(run, SheetOrder::Mixed);
  ASSERT_TRUE(CloseMessageBox(shown.hwnd));
  CloseAndExpectExitCodeZero(&run);
}

TEST(ClickRoad, AClickWhileANoticeIsShownRunsNestedAndBothNoticesCloseCleanly) {
  struct Case {
    const Button& first;
    const Button& second;
  } cases[] = {{kSeparate, kMixed}, {kMixed, kMixed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first.name) + " then " + c.second.name);
    Running run;
    ASSERT_NO_FATAL_FAILURE(Launch(&run));
    const DWORD pid = run.child.pid();
    Click(run, c.first);
    HWND outer = WaitForAnotherNotice(pid, {});
    ASSERT_TRUE(outer) << "no first notice";
    const std::string firstSheet = WindowText(run.edit);

    Click(run, c.second);
    HWND inner = WaitForAnotherNotice(pid, {outer});
    ASSERT_TRUE(inner) << "no second notice";
    EXPECT_EQ(WindowText(GetDlgItem(inner, 0xFFFF)), c.second.notice);
    EXPECT_TRUE(IsWindowVisible(outer)) << "the first notice went";
    const std::string secondSheet = ExpectSheetInBoxAndOnClipboard(run, c.second.order);
    EXPECT_NE(secondSheet, firstSheet);

    ASSERT_TRUE(CloseMessageBox(inner));
    EXPECT_TRUE(IsWindowVisible(outer));
    EXPECT_EQ(Notices(pid).size(), 1u);
    EXPECT_EQ(ExpectSheetInBoxAndOnClipboard(run, c.second.order), secondSheet);
    ASSERT_TRUE(CloseMessageBox(outer));
    EXPECT_TRUE(PollUntil([&] { return Notices(pid).empty(); }, 5000));
    EXPECT_EQ(WindowText(run.edit), secondSheet);
    EXPECT_TRUE(IsWindowEnabled(run.window));
    CloseAndExpectExitCodeZero(&run);
  }
}

TEST(ClickRoad, ABurstOfClicksDuringNoticesOpensAtMostSixteenAndLeavesAWholeSheet) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  const DWORD pid = run.child.pid();
  constexpr int kClicks = 30;
  for (int i = 0; i < kClicks; ++i) Click(run, i % 2 ? kMixed : kSeparate);
  // Posted after the clicks, so the box shows this selection only once every
  // click before it has been handled.
  PostMessageA(run.edit, EM_SETSEL, 3, 7);
  size_t most = 0;
  const bool handled = PollUntil(
      [&] {
        most = std::max(most, Notices(pid).size());
        return HasSelection(run.edit, 3, 7);
      },
      60000);
  ASSERT_TRUE(handled) << "the clicks were not all handled; " << Notices(pid).size() << " notices open";
  ASSERT_TRUE(run.child.Running());
  most = std::max(most, Notices(pid).size());
  EXPECT_LE(most, 16u);
  EXPECT_EQ(Notices(pid).size(), 16u) << "every click past the first 16 comes while 16 notices are open";
  ExpectSheetInBoxAndOnClipboard(run, SheetOrder::Mixed);  // the last click was on 按钮2

  CloseAllNotices(run);
  EXPECT_TRUE(PollUntil([&] { return Notices(pid).empty(); }, 5000));
  EXPECT_TRUE(run.child.Running());
  CloseAndExpectExitCodeZero(&run);
}

namespace {
double Ms(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Spins until the clipboard's sequence number has left `before` and the
// clipboard, closed again by its writer, gives CF_TEXT of `length` bytes.
// Messages sent to this thread (a clipboard owner's, say) are taken on the way.
bool SpinUntilClipboardText(DWORD before, size_t length, HWND reader, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  MSG msg;
  bool changed = false;
  while (GetTickCount() - start < timeoutMs) {
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (!changed) {
      changed = GetClipboardSequenceNumber() != before;
      continue;
    }
    if (!OpenClipboard(reader)) continue;  // its writer still holds it
    size_t got = 0;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
        got = strnlen(bytes, GlobalSize(data));
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    if (got == length) return true;
  }
  return false;
}

// What the program does on a click, done by the harness in its own process:
// the text into an edit box and back, then onto the clipboard as the program
// puts it there.
void SetBoxAndCopy(HWND edit, const std::string& text) {
  SetWindowTextA(edit, text.c_str());
  std::string back(GetWindowTextLengthA(edit) + 1, '\0');
  back.resize(GetWindowTextA(edit, &back[0], static_cast<int>(back.size())));
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, back.size() + 1)) {
    memcpy(GlobalLock(block), back.c_str(), back.size() + 1);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}
}  // namespace

TEST(ClickRoad, RoadFromClickToClipboardBesideTheHarnessDoingTheSameItself) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  // The floor's box: a multi-line edit box of the program's size, style and font.
  HWND frame = CreateWindowA("STATIC", "floor", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                             nullptr, nullptr);
  HWND edit = CreateWindowExA(WS_EX_STATICEDGE, "EDIT", "",
                              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0,
                              576, 384, frame, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame && edit);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, "");
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
  HWND reader = CreateWindowA("STATIC", "reader", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);

  std::vector<double> roads, floors;
  for (int i = 0; i < 15; ++i) {  // interleaved, so drift hits both alike
    // The program waits in its own loop again before each click.
    DWORD_PTR ignored;
    ASSERT_TRUE(SendMessageTimeoutA(run.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored));
    LARGE_INTEGER t0, t1;
    DWORD before = GetClipboardSequenceNumber();
    QueryPerformanceCounter(&t0);
    Click(run, kSeparate);
    ASSERT_TRUE(SpinUntilClipboardText(before, kSheetBytes, reader, 10000)) << "click " << i + 1;
    QueryPerformanceCounter(&t1);
    roads.push_back(Ms(t0, t1));
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(run.child.pid(), &box)) << "no notice after click " << i + 1;
    const std::string sheet = ExpectSheetInBoxAndOnClipboard(run, SheetOrder::Separate);
    ASSERT_TRUE(CloseMessageBox(box.hwnd));

    before = GetClipboardSequenceNumber();
    QueryPerformanceCounter(&t0);
    SetBoxAndCopy(edit, sheet);
    ASSERT_TRUE(SpinUntilClipboardText(before, kSheetBytes, reader, 10000)) << "floor " << i + 1;
    QueryPerformanceCounter(&t1);
    floors.push_back(Ms(t0, t1));
  }
  DestroyWindow(reader);
  DestroyWindow(frame);
  DeleteObject(font);

  const double ratio = Median(roads) / Median(floors);
  printf(
      "[click road] median %.2f ms, floor (the same bytes into an edit box of the harness and onto the "
      "clipboard) %.2f ms, ratio %.2f (target at most 1.5)\n",
      Median(roads), Median(floors), ratio);
  RecordProperty("click_road_ms", std::to_string(Median(roads)));
  RecordProperty("click_road_floor_ms", std::to_string(Median(floors)));
  RecordProperty("click_road_ratio", std::to_string(ratio));
  EXPECT_LT(ratio, 10.0) << "far beyond what noise explains";
  CloseAndExpectExitCodeZero(&run);
}
