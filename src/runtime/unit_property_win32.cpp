#include "runtime/fatal.h"
#include "runtime/memory.h"
#include "runtime/unit_property.h"
#include "runtime/window_win32.h"

namespace {
HWND LiveUnitOrFail(WindowId window, UnitId unit, const char* notLoaded) {
  const int32_t w = static_cast<int32_t>(window), u = static_cast<int32_t>(unit);
  if (!FindWindowTemplate(window)) RuntimeFatalError("未载入欲访问窗口组件所在的窗口", 0, w, u);
  HWND hwnd = FindLiveUnitWindow(window, unit);
  if (!hwnd) RuntimeFatalError(notLoaded, 0, w, u);
  return hwnd;
}
}  // namespace

void WriteUnitProperty(WindowId window, UnitId unit, int32_t property, const char* value) {
  HWND hwnd = LiveUnitOrFail(window, unit, "修改组件属性时发现指定窗口尚未载入");
  if (property == kPropertyText) SetWindowTextA(hwnd, value ? value : "");
}

Text ReadUnitProperty(WindowId window, UnitId unit, int32_t property) {
  HWND hwnd = LiveUnitOrFail(window, unit, "读取组件属性时发现指定窗口尚未载入");
  if (property != kPropertyText) return Text();
  const int length = GetWindowTextLengthA(hwnd);  // may count more than GetWindowTextA gives
  if (length <= 0) return Text();
  char* block = static_cast<char*>(AllocBlock(length + 1));
  const int got = GetWindowTextA(hwnd, block, length + 1);
  block[got > 0 ? got : 0] = '\0';
  if (got <= 0) {
    FreeBlock(block);
    return Text();
  }
  return Text::Adopt(block);
}
