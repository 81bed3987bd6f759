#include <windows.h>

#include "runtime/message_box.h"

int32_t ShowMessageBox(const char* text, int32_t style, const char* title, std::optional<uintptr_t> owner) {
  HWND window = reinterpret_cast<HWND>(owner.value_or(0));
  UINT flags = static_cast<UINT>(style);
  // Owner-less and not system-modal: task-modal, so the program's windows are disabled meanwhile.
  if (!window && !(flags & MB_SYSTEMMODAL)) flags |= MB_TASKMODAL;
  return MessageBoxA(window, text ? text : "", title, flags);
}
