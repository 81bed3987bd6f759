#include <windows.h>

#include "runtime/message_box.h"

int32_t ShowMessageBox(const char* text, int32_t style, const char* title, uintptr_t owner, bool ownerGiven) {
  HWND window = ownerGiven ? reinterpret_cast<HWND>(owner) : nullptr;
  UINT flags = static_cast<UINT>(style);
  // Owner-less and not system-modal: task-modal, so the program's windows are disabled meanwhile.
  if (!window && !(flags & MB_SYSTEMMODAL)) flags |= MB_TASKMODAL;
  return MessageBoxA(window, text ? text : "", title, flags);
}
