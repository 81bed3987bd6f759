#include "runtime/window_win32.h"

#include <windows.h>

#include "runtime/event_dispatch.h"
#include "runtime/event_gate.h"
#include "runtime/exit.h"
#include "runtime/fatal.h"
#include "runtime/memory.h"
#include "runtime/window.h"

namespace {
constexpr char kClassName[] = "KsRuntimeWindow";
constexpr int kMaxWindows = 4;

struct LiveUnit {
  HWND hwnd;
  HFONT font;  // a font of its own, or null
};

// A loaded window: the slot is taken while tpl is set.
struct LiveWindow {
  const WindowTemplate* tpl;
  HWND hwnd;
  LiveUnit* units;  // one per unit of the template; units[0] is the window
  HWND lastFocus;   // given back when the window is activated again
};

LiveWindow g_windows[kMaxWindows];
HICON g_bigIcon = nullptr;
HICON g_smallIcon = nullptr;
HHOOK g_keyHook = nullptr;
bool g_engineReady = false;
bool g_loopStarted = false;
int32_t g_quitCode = 0;

LiveWindow* LiveOf(HWND top) {
  if (!top) return nullptr;
  for (LiveWindow& w : g_windows)
    if (w.tpl && w.hwnd == top) return &w;
  return nullptr;
}

int LiveCount() {
  int n = 0;
  for (const LiveWindow& w : g_windows) n += w.hwnd ? 1 : 0;
  return n;
}

[[noreturn]] void FailToLoad(WindowId id) {
  RuntimeFatalError("载入启动窗口失败", 0, static_cast<int32_t>(id), 0);
}

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

// Tab order: from the template's last unit to its first; only visible,
// enabled controls with a tab stop take part.
bool TakesTab(const LiveWindow& live, int32_t i) {
  if (!live.tpl->units[i].tabStop || !live.units[i].hwnd) return false;
  LONG style = GetWindowLongA(live.units[i].hwnd, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// from: the control that has the focus (anything else starts at the order's end).
HWND NextInTabOrder(const LiveWindow& live, HWND from, bool backward) {
  const int32_t m = live.tpl->unitCount - 1;  // the controls; position p is unit m - p
  if (m <= 0) return nullptr;
  int32_t at = backward ? 0 : m - 1;
  for (int32_t p = 0; p < m; ++p)
    if (live.units[m - p].hwnd == from) at = p;
  for (int32_t k = 1; k <= m; ++k) {
    int32_t p = ((backward ? at - k : at + k) % m + m) % m;
    if (TakesTab(live, m - p)) return live.units[m - p].hwnd;
  }
  return nullptr;
}

// Tab, Shift+Tab and Escape are taken for our windows before any loop, ours or
// a message box's, dispatches them: Tab never reaches the edit box as a character.
bool TakeKey(const MSG& msg) {
  if (msg.wParam != VK_TAB && msg.wParam != VK_ESCAPE) return false;
  HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  LiveWindow* live = LiveOf(top);
  if (!live) return false;
  if (msg.wParam == VK_TAB) {
    if (HWND next = NextInTabOrder(*live, GetFocus(), KeyDown(VK_SHIFT))) SetFocus(next);
    return true;
  }
  if (!live->tpl->escapeCloses || KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
  PostMessageA(top, WM_CLOSE, 0, 0);
  return true;
}

LRESULT CALLBACK KeyHook(int code, WPARAM removed, LPARAM lp) {
  MSG* msg = reinterpret_cast<MSG*>(lp);
  if (code == HC_ACTION && removed == PM_REMOVE && msg->message == WM_KEYDOWN && TakeKey(*msg))
    msg->message = WM_NULL;
  return CallNextHookEx(g_keyHook, code, removed, lp);
}

void AttachWindow(HWND hwnd, LPARAM lp) {
  auto* live = static_cast<LiveWindow*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
  live->hwnd = hwnd;
  live->units[0].hwnd = hwnd;
}

void DetachWindow(HWND hwnd) {
  LiveWindow* live = LiveOf(hwnd);
  if (!live) return;
  for (int32_t i = 0; i < live->tpl->unitCount; ++i)
    if (live->units[i].font) DeleteObject(live->units[i].font);
  FreeBlock(live->units);
  *live = LiveWindow{};
  if (g_loopStarted && LiveCount() == 0) PostQuitMessage(0);
}

void OnCommand(HWND hwnd, WPARAM wp, LPARAM lp) {
  LiveWindow* live = LiveOf(hwnd);
  const int32_t i = LOWORD(wp);
  if (!live || i < 1 || i >= live->tpl->unitCount || live->units[i].hwnd != reinterpret_cast<HWND>(lp))
    return;
  const UnitTemplate& unit = live->tpl->units[i];
  if (unit.kind == UnitKind::PushButton && HIWORD(wp) == BN_CLICKED) RaiseEvent(live->tpl->id, unit.id, 0);
}

void RememberFocus(HWND hwnd, WPARAM wp) {
  LiveWindow* live = LiveOf(hwnd);
  HWND focus = GetFocus();
  if (live && LOWORD(wp) == WA_INACTIVE && focus && IsChild(hwnd, focus)) live->lastFocus = focus;
}

void PassFocusOn(HWND hwnd) {
  LiveWindow* live = LiveOf(hwnd);
  if (!live) return;
  HWND target = live->lastFocus;
  if (!target || !IsChild(hwnd, target)) target = NextInTabOrder(*live, nullptr, false);
  if (target) SetFocus(target);
}

// Edit boxes are black on white, whatever the colour scheme.
LRESULT PaintEditColours(WPARAM wp) {
  HDC dc = reinterpret_cast<HDC>(wp);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      AttachWindow(hwnd, lp);
      break;
    case WM_COMMAND:
      OnCommand(hwnd, wp, lp);
      return 0;
    case WM_ACTIVATE:
      RememberFocus(hwnd, wp);
      break;  // the default sets the focus on the window, which passes it on
    case WM_SETFOCUS:
      PassFocusOn(hwnd);
      return 0;
    case WM_CTLCOLOREDIT:
      return PaintEditColours(wp);
    case WM_NCDESTROY:
      DetachWindow(hwnd);
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void TearDownWindows() {
  for (LiveWindow& w : g_windows)
    if (w.hwnd) DestroyWindow(w.hwnd);
  if (g_keyHook) UnhookWindowsHookEx(g_keyHook);
  if (g_bigIcon) DestroyIcon(g_bigIcon);
  if (g_smallIcon) DestroyIcon(g_smallIcon);
  UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
  g_keyHook = nullptr;
  g_bigIcon = g_smallIcon = nullptr;
  g_engineReady = false;
}

void PrepareEngine() {
  if (g_engineReady) return;
  g_engineReady = true;
  HINSTANCE self = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = self;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);  // if it fails, so does the window, and that is fatal
  // Our windows have no icon of their own: they show the program's.
  g_bigIcon = static_cast<HICON>(LoadImageA(self, "DEFAULT_ICON", IMAGE_ICON, 32, 32, 0));
  g_smallIcon = static_cast<HICON>(LoadImageA(self, "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0));
  g_keyHook = SetWindowsHookExA(WH_GETMESSAGE, KeyHook, nullptr, GetCurrentThreadId());
  AddRuntimeTeardown({TearDownWindows});
}

HWND CreateTopWindow(LiveWindow& live) {
  const UnitTemplate& u = live.tpl->units[0];
  // Centred on the whole screen by integer division: negative on a screen smaller than the window.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - u.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - u.height) / 2;
  const DWORD style = (u.style & ~WS_VISIBLE) | (u.disabled ? WS_DISABLED : 0);
  HWND hwnd = CreateWindowExA(u.exStyle, kClassName, u.text, style, left, top, u.width, u.height, nullptr,
                              nullptr, GetModuleHandleA(nullptr), &live);
  if (!hwnd) return nullptr;
  RECT r;
  GetWindowRect(hwnd, &r);
  if (r.right - r.left != u.width || r.bottom - r.top != u.height)
    MoveWindow(hwnd, left, top, u.width, u.height, FALSE);
  if (g_bigIcon) SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_bigIcon));
  if (g_smallIcon) SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_smallIcon));
  return hwnd;
}

const char* SystemClassOf(UnitKind kind) {
  switch (kind) {
    case UnitKind::PushButton:
      return "BUTTON";
    case UnitKind::EditBox:
      return "EDIT";
    case UnitKind::Printer:
      return "STATIC";  // non-visual: a placeholder that stays hidden
    case UnitKind::Window:
      break;
  }
  return nullptr;
}

void SetUnitFont(LiveUnit& unit, const FontRequest* request) {
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (request) {
    unit.font = CreateFontA(request->height, 0, 0, 0, request->weight, request->italic, request->underline,
                            request->strikeOut, request->charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            request->quality, DEFAULT_PITCH | FF_DONTCARE, request->face);
    if (unit.font) font = unit.font;
  }
  SendMessageA(unit.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

bool CreateControl(LiveWindow& live, int32_t i) {
  const UnitTemplate& u = live.tpl->units[i];
  const char* systemClass = SystemClassOf(u.kind);
  if (!systemClass) return false;
  const DWORD style =
      WS_CHILD | (u.style & ~WS_VISIBLE) | (u.tabStop ? WS_TABSTOP : 0) | (u.disabled ? WS_DISABLED : 0);
  LiveUnit& unit = live.units[i];
  unit.hwnd =
      CreateWindowExA(0, systemClass, u.text, style, u.left, u.top, u.width, u.height, live.hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(i)), GetModuleHandleA(nullptr), nullptr);
  if (!unit.hwnd) return false;
  SetUnitFont(unit, u.font);
  if (u.kind == UnitKind::EditBox) {
    SendMessageA(unit.hwnd, EM_SETLIMITTEXT, 0, 0);  // 0: the system's maximum
    SendMessageA(unit.hwnd, EM_SETSEL, 0, 0);
  }
  if (u.exStyle) {
    SetWindowLongA(unit.hwnd, GWL_EXSTYLE,
                   GetWindowLongA(unit.hwnd, GWL_EXSTYLE) | static_cast<LONG>(u.exStyle));
    SetWindowPos(unit.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return true;
}

void ShowStartWindow(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOWNORMAL);
  // Windows may take a process's first show from its starter's STARTUPINFO;
  // the start window is always shown normally, and active.
  if (!IsWindowVisible(hwnd) || IsIconic(hwnd) || IsZoomed(hwnd) || GetActiveWindow() != hwnd)
    ShowWindow(hwnd, SW_SHOWNORMAL);
}
}  // namespace

void LoadStartWindow(WindowId id) {
  const WindowTemplate* tpl = FindWindowTemplate(id);
  if (!tpl || tpl->unitCount < 1) FailToLoad(id);
  PrepareEngine();
  LiveWindow* live = nullptr;
  for (LiveWindow& w : g_windows)
    if (!w.tpl && !live) live = &w;
  if (!live) FailToLoad(id);
  live->tpl = tpl;
  live->units = static_cast<LiveUnit*>(AllocBlock(static_cast<int32_t>(sizeof(LiveUnit)) * tpl->unitCount));

  HoldEvents();
  if (!CreateTopWindow(*live)) FailToLoad(id);
  for (int32_t i = 1; i < tpl->unitCount; ++i)
    if (!CreateControl(*live, i)) FailToLoad(id);
  for (int32_t i = 1; i < tpl->unitCount; ++i)
    if (tpl->units[i].visible) ShowWindow(live->units[i].hwnd, SW_SHOWNA);
  ReleaseEvents();

  HWND hwnd = live->hwnd;
  RaiseEvent(id, tpl->units[0].id, 0);
  if (LiveOf(hwnd)) ShowStartWindow(hwnd);  // unless the created event closed it
}

void RunMessageLoop() {
  g_loopStarted = true;
  if (LiveCount() == 0) return;
  MSG msg;
  BOOL got;
  while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (got == 0) g_quitCode = static_cast<int32_t>(msg.wParam);
}

int32_t QuitExitCode() { return g_quitCode; }

HWND FindLiveUnitWindow(WindowId window, UnitId unit) {
  for (const LiveWindow& w : g_windows) {
    if (!w.tpl || !w.hwnd || w.tpl->id != window) continue;
    const UnitTemplate* u = FindUnitTemplate(*w.tpl, unit);
    HWND hwnd = u ? w.units[u - w.tpl->units].hwnd : nullptr;
    return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
  }
  return nullptr;
}
