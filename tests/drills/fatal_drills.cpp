// Drills of the fatal-error path: each own check, the memory failure, what the
// handler's answer means, an error inside the handler, and the exit clean-ups.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "common/array.h"
#include "drill.h"
#include "drill_positions.h"
#include "runtime/event_gate.h"
#include "runtime/exit.h"
#include "runtime/fatal.h"
#include "runtime/memory.h"
#include "runtime/text.h"

namespace {
constexpr int32_t kNoHeapGrants = 0x7FFFFFFF;  // more than a 32-bit process can have

Int32Array ThreeElements() {
  Int32Array a = Int32Array::Empty();
  a.Redefine(3, drillpos::kMakeArray);
  return a;
}

void RaiseBelowOne() {
  Int32Array a = ThreeElements();
  a.At(0, drillpos::kBelowOne) = 1;
}

// Shows what the handler was given, as the real handler shows its report: the
// error text, under a title with the code and whether events still flow.
void ShowHandlerBox(int32_t code, const Text& errorText) {
  char title[80];
  snprintf(title, sizeof title, "handler code=%d events=%s", static_cast<int>(code),
           EventsFlow() ? "flowing" : "stopped");
  MessageBoxA(nullptr, errorText.c_str(), title, MB_OK);
}

int32_t HandlingHandler(int32_t code, const Text& errorText) {
  ShowHandlerBox(code, errorText);
  return 1;
}

int32_t DecliningHandler(int32_t code, const Text& errorText) {
  ShowHandlerBox(code, errorText);
  return 0;
}

int32_t ReplacedHandler(int32_t, const Text& errorText) {
  MessageBoxA(nullptr, errorText.c_str(), "replaced handler called", MB_OK);
  return 1;
}

int g_faultingCalls = 0;
int32_t FaultingHandler(int32_t, const Text&) {
  if (++g_faultingCalls > 1) {
    MessageBoxA(nullptr, "the handler was called a second time", "handler called again", MB_OK);
    return 1;
  }
  Int32Array a = ThreeElements();
  a.At(5, drillpos::kInsideHandler) = 1;  // error 1 while the handler runs
  return 1;
}
}  // namespace

KS_DRILL(beyond_size, "error 1: element 4 of a 3-element array, no handler") {
  ShowDrillWindow();
  Int32Array a = ThreeElements();
  a.At(4, drillpos::kBeyondSize) = 1;
}

KS_DRILL(below_one, "error 4: element 0 of an array, no handler") {
  ShowDrillWindow();
  RaiseBelowOne();
}

KS_DRILL(negative_size, "error 10: an array redefined to -1 elements, no handler") {
  ShowDrillWindow();
  Int32Array a = ThreeElements();
  a.Redefine(-1, drillpos::kNegativeSize);
}

KS_DRILL(stack_mismatch, "error 6 through ReportRuntimeError at a drill position, no handler") {
  ShowDrillWindow();
  ReportRuntimeError(kErrorStackMismatch, drillpos::kStackMismatch);
}

KS_DRILL(alloc_failure, "code 0: AllocBlock of 2147483647 bytes, no handler") {
  ShowDrillWindow();
  AllocBlock(kNoHeapGrants);
}

KS_DRILL(realloc_failure, "code 0: ReallocBlock of a 16-byte block to 2147483647 bytes, no handler") {
  ShowDrillWindow();
  void* block = AllocBlock(16);
  ReallocBlock(block, kNoHeapGrants);
}

KS_DRILL(alloc_failure_handled, "code 0: AllocBlock of 2147483647 bytes, a handler that answers 1") {
  ShowDrillWindow();
  SetFaultHandler(HandlingHandler);
  AllocBlock(kNoHeapGrants);
}

KS_DRILL(handler_handles, "error 4 to a handler that shows it and answers 1: no own box") {
  ShowDrillWindow();
  SetFaultHandler(HandlingHandler);
  RaiseBelowOne();
}

KS_DRILL(handler_declines, "error 4 to a handler that shows it and answers 0: the own box follows") {
  ShowDrillWindow();
  SetFaultHandler(DecliningHandler);
  RaiseBelowOne();
}

KS_DRILL(handler_faults, "error 4 to a handler that raises error 1: only the own box of the second") {
  ShowDrillWindow();
  SetFaultHandler(FaultingHandler);
  RaiseBelowOne();
}

KS_DRILL(handler_replaced, "error 4 after a handler was replaced by another: only the second is called") {
  ShowDrillWindow();
  SetFaultHandler(ReplacedHandler);
  SetFaultHandler(HandlingHandler);
  RaiseBelowOne();
}

KS_DRILL(handler_removed, "error 4 after the handler was installed and removed again: the own box") {
  ShowDrillWindow();
  SetFaultHandler(HandlingHandler);
  SetFaultHandler(nullptr);
  RaiseBelowOne();
}

KS_DRILL(exit_normal, "ExitProgram(0): the exit clean-ups run") { ExitProgram(0); }

// For the harness: a task-modal box, which disables the drill's window, so a
// test sees that its check of the window can fail.
KS_DRILL(task_modal_box, "harness control: a task-modal box, then the drill returns") {
  ShowDrillWindow();
  MessageBoxA(nullptr, "task-modal", "task-modal", MB_ICONERROR | MB_TASKMODAL);
}
