// The clipboard as the harness sees it. Opened with a window of the harness as
// owner: under Wine two owner-less opens from different processes would share it.
#include <cstring>

#include "harness.h"

namespace harness {

namespace {
HWND OwnerWindow() {
  thread_local HWND owner = nullptr;
  if (owner && IsWindow(owner)) return owner;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KsHarnessClipboardOwner";
  RegisterClassA(&wc);  // fails harmlessly when another thread registered it
  owner = CreateWindowA(wc.lpszClassName, "harness", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance,
                        nullptr);
  return owner;
}

// The program under test may hold the clipboard for a moment.
bool OpenOwned() {
  HWND owner = OwnerWindow();
  return owner && PollUntil([owner] { return OpenClipboard(owner) != FALSE; }, 5000);
}
}  // namespace

bool ReadClipboardText(std::string* text, size_t* blockSize) {
  if (!OpenOwned()) return false;
  bool found = false;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      const size_t size = GlobalSize(data);
      if (text) text->assign(bytes, strnlen(bytes, size));
      if (blockSize) *blockSize = size;
      GlobalUnlock(data);
      found = true;
    }
  }
  CloseClipboard();
  return found;
}

bool WriteClipboardText(const std::string& text) {
  if (!OpenOwned()) return false;
  bool ok = false;
  if (EmptyClipboard()) {
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
      if (char* bytes = static_cast<char*>(GlobalLock(block))) {
        memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // The clipboard owns the block only once SetClipboardData succeeded.
        ok = SetClipboardData(CF_TEXT, block) != nullptr;
      }
      if (!ok) GlobalFree(block);
    }
  }
  CloseClipboard();
  return ok;
}

}  // namespace harness
