// Drills of the fault report: each starts as the program does (the runtime,
// the globals, StartUp and so the real fault handler), shows the drill window
// or the real main window and then raises one real fault, which the report
// must show. And the faults that must never reach the report: before StartUp,
// and inside the handler.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/main_window.h"
#include "app/program_entry.h"
#include "common/array.h"
#include "common/declared_functions.h"
#include "common/random.h"
#include "drill.h"
#include "drill_positions.h"
#include "fault/fault_handler.h"
#include "runtime/clipboard.h"
#include "runtime/dll_command.h"
#include "runtime/exit.h"
#include "runtime/fatal.h"
#include "runtime/init.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/unit_property.h"
#include "runtime/window.h"
#include "worksheet/draw_permutation.h"
#include "worksheet/order_array.h"

namespace {
const WindowTemplate* const kTemplates[] = {&MainWindowTemplate};

// The program's own table, changed in one entry or with one more.
struct DrillTable {
  DllCommand entries[std::size(DeclaredFunctions) + 1] = {};
  int32_t count = std::size(DeclaredFunctions);
  DllCommandTable table() const { return {entries, count}; }
};

constexpr DrillTable ProgramTable() {
  DrillTable t;
  std::copy(std::begin(DeclaredFunctions), std::end(DeclaredFunctions), t.entries);
  return t;
}

// Entry `index` calls another function of its library.
constexpr DrillTable ProgramTableCalling(int32_t index, const char* function) {
  DrillTable t = ProgramTable();
  t.entries[index].function = function;
  return t;
}

constexpr DrillTable ProgramTableWith(DllCommand extra) {
  DrillTable t = ProgramTable();
  t.entries[t.count++] = extra;
  return t;
}

// One more entry, which kernel32 lacks.
constexpr int32_t kMissingEntry = std::size(DeclaredFunctions);
constexpr DrillTable kTableWithMissing = ProgramTableWith({"kernel32.dll", "KsNoSuchFunction"});
// Entry 0 declares a function of no arguments where the probe passes two.
constexpr DrillTable kTableWrongFirst = ProgramTableCalling(kGetSystemDirectoryA, "GetTickCount");
// Entry 0, the probe's first call, names a function that kernel32 lacks.
constexpr DrillTable kTableMissingFirst = ProgramTableCalling(kGetSystemDirectoryA, "KsNoSuchFunction");

// Start-up steps 1 to 4 as the program runs them: no fault handler yet.
void StartUpBeforeTheHandler(const DllCommandTable& table) {
  InitRuntime(kTemplates, std::size(kTemplates), table);
  InitGlobals();
  AddExitCleanup(FreeGlobals);
  RunInitStep();
}

// Steps 1 to 5: the real fault handler installed.
void StartUpLikeTheProgram(const DllCommandTable& table) {
  StartUpBeforeTheHandler(table);
  StartUp();
}

// The same, then a window of the process.
void StartLikeTheProgram(const DllCommandTable& table) {
  StartUpLikeTheProgram(table);
  ShowDrillWindow();
}

void ReadPastTheEnd() {
  Int32Array a = Int32Array::Empty();
  a.Redefine(3, drillpos::kReportMakeArray);
  a.At(4, drillpos::kReportBeyondSize) = 1;
}
}  // namespace

KS_DRILL(report_beyond_size, "the report of error 1, an array read past its end") {
  StartLikeTheProgram(DeclaredFunctionTable);
  ReadPastTheEnd();
}

KS_DRILL(report_alloc_failure, "the report of a runtime failure, error 0: memory that cannot be had") {
  StartLikeTheProgram(DeclaredFunctionTable);
  AllocBlock(0x7FFFFFFF);
}

KS_DRILL(report_missing_function, "the report of a declared function that kernel32 lacks") {
  StartLikeTheProgram(kTableWithMissing.table());
  CallDeclared(kMissingEntry, drillpos::kReportMissing);
}

KS_DRILL(report_start_window,
         "the report of a start window that is not in the template, with its window line") {
  StartLikeTheProgram(DeclaredFunctionTable);
  LoadStartWindow(0x52010009);
}

KS_DRILL(report_probe_fault, "error 6 inside the bitness probe: the runtime's own box, no report") {
  StartLikeTheProgram(kTableWrongFirst.table());
  Int32Array a = Int32Array::Empty();
  a.At(1, drillpos::kReportBeyondSize) = 1;
}

namespace {
// A fault that comes out of the message loop but not from an event handler of
// ours, as a foreign callback's would: events stop at the fault, and the
// clicks that follow must find them stopped.
void CALLBACK FaultFromTheLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);  // the report's own loop would call it again
  ReadPastTheEnd();
}

// The real handler behind a count of its calls: a second call shows a box of its own.
int g_handlerCalls = 0;
int32_t CountingHandler(int32_t code, const Text& errorText) {
  if (++g_handlerCalls > 1) {
    MessageBoxA(nullptr, "the fault handler was called a second time", "handler called again", MB_OK);
    return 1;
  }
  return FaultHandlerAdapter(code, errorText);
}

// The real handler behind a box that tells what it finds of OrderArray and the
// generator, against what they were before the faulting call.
const void* g_orderBefore = nullptr;
uint32_t g_stateBefore = 0, g_offsetBefore = 0;
int32_t ObservingHandler(int32_t code, const Text& errorText) {
  const auto* header = static_cast<const int32_t*>(OrderArray.Raw());
  const bool reseeded =
      RandomStateForTesting() != g_stateBefore || RandomOffsetForTesting() != g_offsetBefore;
  char seen[160];
  snprintf(seen, sizeof seen, "OrderArray: %d dimension(s), %d element(s), %s block\r\ngenerator: %s",
           header ? static_cast<int>(header[0]) : -1, header ? static_cast<int>(header[1]) : -1,
           OrderArray.Raw() == g_orderBefore ? "the same" : "another", reseeded ? "reseeded" : "as it was");
  MessageBoxA(nullptr, seen, "at the fault", MB_OK);
  return FaultHandlerAdapter(code, errorText);
}
}  // namespace

KS_DRILL(report_over_main_window,
         "error 1 from a timer in the message loop, the real main window behind the report") {
  StartUpLikeTheProgram(DeclaredFunctionTable);
  LoadStartWindow(kMainWindowId);
  SetTimer(nullptr, 0, 100, FaultFromTheLoop);
  RunMessageLoop();
}

KS_DRILL(own_box_no_template, "no window template to read at start-up: the runtime's own box") {
  ShowDrillWindow();
  InitRuntime(nullptr, 0, DeclaredFunctionTable);
}

KS_DRILL(own_box_before_startup,
         "memory that cannot be had between InitGlobals and StartUp: the runtime's own box") {
  ShowDrillWindow();
  StartUpBeforeTheHandler(DeclaredFunctionTable);
  AllocBlock(0x7FFFFFFF);
}

KS_DRILL(report_probe_missing,
         "error 1, then the probe's first declared function missing: the runtime's own box") {
  StartLikeTheProgram(kTableMissingFirst.table());
  SetFaultHandler(CountingHandler);
  ReadPastTheEnd();
}

KS_DRILL(report_negative_order,
         "DrawPermutation(-1) after start-up: the report of error 10, OrderArray unchanged") {
  StartLikeTheProgram(DeclaredFunctionTable);
  SetFaultHandler(ObservingHandler);
  g_orderBefore = OrderArray.Raw();
  g_stateBefore = RandomStateForTesting();
  g_offsetBefore = RandomOffsetForTesting();
  DrawPermutation(-1);
}

namespace {
// The road's steps, one line each, appended to the file named by the drill's
// third argument; written through at once, since the fault ends the process.
const char* g_stepLog = nullptr;
void NoteStep(const char* line) {
  if (!g_stepLog) return;
  HANDLE file =
      CreateFileA(g_stepLog, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
  CloseHandle(file);
}

// The hand-over to the clipboard notes what the edit box holds by then.
ClipboardCalls g_realClipboard;
void* AllocAsUsual(uint32_t flags, size_t bytes) { return g_realClipboard.alloc(flags, bytes); }
void* NoteHandOver(uint32_t format, void* block) {
  Text box = ReadUnitProperty(kMainWindowId, kEditBoxUnit, kPropertyText);
  char line[64];
  snprintf(line, sizeof line, "clipboard: the box holds %d bytes\r\n", static_cast<int>(box.Length()));
  NoteStep(line);
  return g_realClipboard.setData(format, block);
}

// MessageBoxTimeoutA is hidden from every library, as on Windows 2000, and
// its first lookup is noted.
DllLoader g_realLoader;
void* LoadAsUsual(const char* path) { return g_realLoader.load(path); }
void ReleaseAsUsual(void* module) { g_realLoader.release(module); }
void* FindAllButTheNotice(void* module, const char* name) {
  if (IS_INTRESOURCE(name) || strcmp(name, "MessageBoxTimeoutA") != 0) return g_realLoader.find(module, name);
  static bool noted = false;
  if (!noted) NoteStep("lookup: MessageBoxTimeoutA\r\n");
  noted = true;
  return nullptr;
}
}  // namespace

// ks_drill.exe report_first_click_without_notice MARKER STEPS
KS_DRILL(report_first_click_without_notice,
         "the real main window on a Windows without MessageBoxTimeoutA: a click's sheet, its copy, then the "
         "report; the steps into the file named third") {
  g_stepLog = __argc > 3 ? __argv[3] : nullptr;
  StartUpLikeTheProgram(DeclaredFunctionTable);
  g_realClipboard = SetClipboardCalls(ClipboardCalls{AllocAsUsual, NoteHandOver});
  g_realLoader = SetDllLoader(DllLoader{LoadAsUsual, FindAllButTheNotice, ReleaseAsUsual});
  LoadStartWindow(kMainWindowId);
  RunMessageLoop();
}
