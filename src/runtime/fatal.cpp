#include "runtime/fatal.h"

#include <cstdio>
#include <cstring>

#include "runtime/event_gate.h"
#include "runtime/exit.h"
#include "runtime/platform.h"
#include "runtime/text.h"
#include "runtime/window_template.h"

namespace {
FaultHandler g_handler = nullptr;
bool g_handlerRunning = false;
bool g_ownBoxShowing = false;

// Appends to a fixed buffer; the path allocates nothing, so a memory failure
// cannot lead back into it. A cut keeps whole GBK characters only and ends the
// text there: nothing after it is put, not even a shorter character.
struct Writer {
  char* out;
  size_t size;
  size_t len = 0;
  bool cut = false;
  void Put(const char* s) {
    if (!s || size == 0) return;
    auto p = reinterpret_cast<const unsigned char*>(s);
    while (*p && !cut) {
      size_t step = *p >= 0x80 && p[1] ? 2 : 1;
      if (len + step < size) {
        memcpy(out + len, p, step);
        len += step;
        p += step;
      } else {
        cut = true;
      }
    }
    out[len] = '\0';
  }
  void Number(int32_t v) {
    char digits[16];
    snprintf(digits, sizeof digits, "%d", static_cast<int>(v));
    Put(digits);
  }
  void Quoted(const char* s) {
    Put("\r\n\"");
    Put(s);
    Put("\"");
  }
};
}  // namespace

const char* MessageForCode(int32_t code) {
  switch (code) {
    case kErrorBeyondSize:
      return "数组成员引用下标超出定义范围";
    case kErrorBelowOne:
      return "数组成员引用下标必须大于等于1";
    case kErrorStackMismatch:
      return "调用DLL命令后发现堆栈错误";
    case kErrorNegativeSize:
      return "“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零";
    default:
      return "";
  }
}

size_t BuildPositionText(char* out, size_t size, int32_t first, int32_t second) {
  Writer w{out, size};
  if (size) out[0] = '\0';
  w.Put("\r\n");
  w.Number(first);
  w.Put(", ");
  w.Number(second);
  if (HasWindowIdForm(first)) {
    const WindowTemplate* window = FindWindowTemplate(static_cast<WindowId>(first));
    if (!window) {
      w.Put("\r\n未找到所指定的窗口");
    } else {
      w.Quoted(window->units[0].tag);
      const UnitTemplate* unit = FindUnitTemplate(*window, static_cast<UnitId>(second));
      if (unit)
        w.Quoted(unit->tag);
      else
        w.Put("\r\n未找到所指定的窗口组件");
    }
  }
  w.Put("\r\n");
  return w.len;
}

size_t BuildOwnBoxText(char* out, size_t size, int32_t code, const char* message, const char* position) {
  Writer w{out, size};
  if (size) out[0] = '\0';
  w.Put("运行时出错!\r\n");
  if (code != 0) {
    w.Put("\r\n错误代码：");
    w.Number(code);
    w.Put("\r\n");
  }
  if (message && *message) {
    w.Put("\r\n错误信息：");
    w.Put(message);
    w.Put("\r\n");
  }
  w.Put(position);
  return w.len;
}

void SetFaultHandler(FaultHandler handler) { g_handler = handler; }

void ReportRuntimeError(int32_t code, int32_t first, int32_t second) {
  RuntimeFatalError(MessageForCode(code), code, first, second);
}

void RuntimeFatalError(const char* message, int32_t code, int32_t first, int32_t second) {
  // A failure while our own box is up cannot be shown any better: just end.
  if (g_ownBoxShowing) PlatformExitProcess(-1);
  StopEvents();

  char position[512];
  BuildPositionText(position, sizeof position, first, second);

  if (g_handler && !g_handlerRunning) {
    char errorText[2048];
    Writer w{errorText, sizeof errorText};
    errorText[0] = '\0';
    w.Put(message);
    w.Put(position);
    g_handlerRunning = true;
    int32_t answer = g_handler(code, Text::Const(errorText));
    g_handlerRunning = false;
    if (answer != 0) {
      ClearExitCleanups();
      ExitProgram(-1);
    }
  }

  char boxText[2560];
  BuildOwnBoxText(boxText, sizeof boxText, code, message, position);
  g_ownBoxShowing = true;
  PlatformShowErrorBox(boxText, "错误");
  ClearExitCleanups();
  ExitProgram(-1);
}
