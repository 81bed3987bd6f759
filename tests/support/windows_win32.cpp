// Windows of other processes: finding them, reading them, message boxes, input
// and screenshots.
#include <cstdlib>

#include "harness.h"

namespace harness {

namespace {
struct TopWindowSearch {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TopWindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->pid) search->found.push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

constexpr int kMessageBoxTextId = 0xFFFF;

bool IsMessageBox(HWND hwnd) {
  return IsWindowVisible(hwnd) && ClassName(hwnd) == "#32770" &&
         GetDlgItem(hwnd, kMessageBoxTextId) != nullptr;
}

HWND FindMessageBox(DWORD pid) {
  for (HWND hwnd : TopWindows(pid))
    if (IsMessageBox(hwnd)) return hwnd;
  return nullptr;
}

// The box's icon control when it shows an icon. Wine keeps the control in a box
// without an icon, empty; the handle is only tested for null here, since it
// belongs to the box's process.
HWND IconControl(HWND box) {
  for (HWND child : Children(box)) {
    if (ClassName(child) != "Static" || (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
    if (IsWindowVisible(child) && SendMessageA(child, STM_GETICON, 0, 0) != 0) return child;
  }
  return nullptr;
}

// A 32-bit top-down DIB section selected into a memory DC.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  DWORD* pixels = nullptr;
  int width = 0, height = 0;

  Canvas(int w, int h) : width(w), height(h) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<DWORD*>(bits);
    if (bitmap) old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    if (old) SelectObject(dc, old);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  bool ok() const { return pixels != nullptr; }
};

bool CloseEnough(DWORD a, DWORD b) {
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 24 || d < -24) return false;
  }
  return true;
}

// The icon drawn over the background that the box shows behind it, compared
// with what is on the screen.
bool ShowsIcon(const Canvas& shown, LPCSTR which) {
  Canvas drawn(shown.width, shown.height);
  if (!drawn.ok()) return false;
  const DWORD background = shown.pixels[0];  // the corners of the standard icons are clear
  for (int i = 0; i < drawn.width * drawn.height; ++i) drawn.pixels[i] = background;
  GdiFlush();
  DrawIconEx(drawn.dc, 0, 0, LoadIconA(nullptr, which), drawn.width, drawn.height, 0, nullptr, DI_NORMAL);
  GdiFlush();
  int mismatches = 0;
  for (int i = 0; i < drawn.width * drawn.height; ++i)
    if (!CloseEnough(drawn.pixels[i] & 0xFFFFFF, shown.pixels[i] & 0xFFFFFF)) ++mismatches;
  return mismatches * 50 <= drawn.width * drawn.height;  // at most 2 % off
}
}  // namespace

std::vector<HWND> TopWindows(DWORD pid) {
  TopWindowSearch search{pid, {}};
  EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Dialogs(DWORD pid) {
  std::vector<HWND> boxes;
  for (HWND hwnd : TopWindows(pid))
    if (ClassName(hwnd) == "#32770") boxes.push_back(hwnd);
  return boxes;
}

std::vector<HWND> ShownDialogs(DWORD pid) {
  std::vector<HWND> boxes = Dialogs(pid);
  std::erase_if(boxes, [](HWND hwnd) { return !IsWindowVisible(hwnd); });
  return boxes;
}

HWND FindTopWindow(DWORD pid, const char* className, const char* title) {
  for (HWND hwnd : TopWindows(pid)) {
    if (!IsWindowVisible(hwnd)) continue;
    if (className && ClassName(hwnd) != className) continue;
    if (title && WindowText(hwnd) != title) continue;
    return hwnd;
  }
  return nullptr;
}

HWND WaitForTopWindow(DWORD pid, const char* className, const char* title, DWORD timeoutMs) {
  HWND found = nullptr;
  PollUntil([&] { return (found = FindTopWindow(pid, className, title)) != nullptr; }, timeoutMs);
  return found;
}

std::string WindowText(HWND hwnd) {
  // Timed sends: a hung program must not hang the test.
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return "";
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                           SMTO_ABORTIFHUNG, 5000, &copied))
    return "";
  text.resize(copied < length ? copied : length);
  return text;
}

std::string ClassName(HWND hwnd) {
  char name[256];
  int n = GetClassNameA(hwnd, name, sizeof name);
  return std::string(name, n > 0 ? n : 0);
}

bool WaitForMessageBox(DWORD pid, MessageBoxInfo* out, DWORD timeoutMs) {
  HWND box = nullptr;
  if (!PollUntil([&] { return (box = FindMessageBox(pid)) != nullptr; }, timeoutMs)) return false;
  MessageBoxInfo info;
  info.hwnd = box;
  info.title = WindowText(box);
  info.text = WindowText(GetDlgItem(box, kMessageBoxTextId));
  info.owner = GetWindow(box, GW_OWNER);
  info.style = GetWindowLongA(box, GWL_STYLE);
  info.exStyle = GetWindowLongA(box, GWL_EXSTYLE);
  if (HWND icon = IconControl(box)) {
    info.hasIcon = true;
    info.icon = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
  }
  for (HWND child : Children(box)) {
    if (lstrcmpiA(ClassName(child).c_str(), "Button") != 0 || !IsWindowVisible(child)) continue;
    info.buttons.push_back(WindowText(child));
    info.buttonIds.push_back(GetDlgCtrlID(child));
  }
  if (out) *out = std::move(info);
  return true;
}

bool CloseMessageBox(HWND box, DWORD timeoutMs) {
  HWND ok = GetDlgItem(box, IDOK);
  if (!ok) return false;
  // Posted, so that whatever the box's program does next cannot hold us up.
  PostMessageA(ok, BM_CLICK, 0, 0);
  return PollUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, timeoutMs);
}

std::string SystemIconShown(const MessageBoxInfo& box, DWORD timeoutMs) {
  HWND control = IconControl(box.hwnd);
  if (!control) return "";
  static const LPCSTR kIcons[] = {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  static const char* const kNames[] = {"IDI_HAND", "IDI_QUESTION", "IDI_EXCLAMATION", "IDI_ASTERISK"};
  std::string name = "unknown";
  // Polled: the box may not have painted yet.
  PollUntil(
      [&] {
        RECT r;
        if (!GetWindowRect(control, &r) || r.right <= r.left || r.bottom <= r.top) return false;
        Canvas shown(r.right - r.left, r.bottom - r.top);
        if (!shown.ok()) return false;
        HDC screen = GetDC(nullptr);
        BitBlt(shown.dc, 0, 0, shown.width, shown.height, screen, r.left, r.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        GdiFlush();
        for (int i = 0; i < 4; ++i) {
          if (ShowsIcon(shown, kIcons[i])) {
            name = kNames[i];
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return name;
}

void ClickButton(HWND button) {
  RECT r;
  GetClientRect(button, &r);
  LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(button, WM_LBUTTONUP, 0, at);
}

bool ClickAt(POINT at) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in[0].mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, in, sizeof(INPUT));
  const bool reached = PollUntil(
      [&] {
        POINT now;
        return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
      },
      5000);
  if (!reached) return false;
  in[1].mi = in[0].mi;
  in[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  return true;
}

void PressKey(WORD vk, bool shift, bool ctrl, bool alt) {
  std::vector<WORD> keys;
  if (shift) keys.push_back(VK_SHIFT);
  if (ctrl) keys.push_back(VK_CONTROL);
  if (alt) keys.push_back(VK_MENU);
  keys.push_back(vk);
  std::vector<INPUT> inputs;
  auto add = [&](WORD key, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(in);
  };
  for (WORD key : keys) add(key, false);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) add(*it, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool SaveScreenshot(const std::string& path) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  Canvas shot(w, h);
  if (!shot.ok()) return false;
  HDC screen = GetDC(nullptr);
  BitBlt(shot.dc, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();

  // 24 bits, bottom-up: the plainest form, with no alpha for a viewer to misread.
  const DWORD rowBytes = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
  std::vector<BYTE> rows(rowBytes * h);
  for (int y = 0; y < h; ++y) {
    BYTE* row = &rows[rowBytes * (h - 1 - y)];
    const DWORD* from = shot.pixels + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      row[3 * x] = from[x] & 0xFF;
      row[3 * x + 1] = (from[x] >> 8) & 0xFF;
      row[3 * x + 2] = (from[x] >> 16) & 0xFF;
    }
  }
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const DWORD bytes = static_cast<DWORD>(rows.size());
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + bytes;

  HANDLE out =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) && written == sizeof file &&
            WriteFile(out, &info, sizeof info, &written, nullptr) && written == sizeof info &&
            WriteFile(out, rows.data(), bytes, &written, nullptr) && written == bytes;
  CloseHandle(out);
  return ok;
}

}  // namespace harness
