// Drills of the fault report: each starts as the program does (the runtime,
// the globals, StartUp and so the real fault handler), shows the drill window
// and then raises one real fault, which the report must show.
#include <cstdint>

#include "app/main_window.h"
#include "app/program_entry.h"
#include "common/array.h"
#include "common/declared_functions.h"
#include "drill.h"
#include "drill_positions.h"
#include "runtime/dll_command.h"
#include "runtime/exit.h"
#include "runtime/init.h"
#include "runtime/memory.h"
#include "runtime/window.h"

namespace {
const WindowTemplate* const kTemplates[] = {&MainWindowTemplate};

// The program's own table, with an eighth entry that kernel32 lacks.
const char* const kLibrariesWithMissing[] = {"kernel32.dll", "kernel32.dll", "kernel32.dll", "kernel32.dll",
                                             "kernel32.dll", "kernel32",     "",             "kernel32.dll"};
const char* const kFunctionsWithMissing[] = {"GetSystemDirectoryA", "LoadLibraryA",   "GetProcAddress",
                                             "GetCurrentProcess",   "IsWow64Process", "FreeLibrary",
                                             "MessageBoxTimeoutA",  "KsNoSuchFunction"};
const DllCommandTable kTableWithMissing{8, kLibrariesWithMissing, kFunctionsWithMissing};

// Entry 0 declares a function of no arguments where the probe passes two.
const char* const kFunctionsWrongFirst[] = {"GetTickCount",      "LoadLibraryA",   "GetProcAddress",
                                            "GetCurrentProcess", "IsWow64Process", "FreeLibrary",
                                            "MessageBoxTimeoutA"};
const DllCommandTable kTableWrongFirst{7, kLibrariesWithMissing, kFunctionsWrongFirst};

// Start-up steps 1 to 5 as the program runs them, then a window of the process.
void StartLikeTheProgram(const DllCommandTable& table) {
  InitRuntime(kTemplates, 1, table);
  InitGlobals();
  AddExitCleanup(FreeGlobals);
  RunInitStep();
  StartUp();
  ShowDrillWindow();
}
}  // namespace

KS_DRILL(report_beyond_size, "the report of error 1, an array read past its end") {
  StartLikeTheProgram(DeclaredFunctionTable);
  Int32Array a = Int32Array::Empty();
  a.Redefine(3, drillpos::kReportMakeArray);
  a.At(4, drillpos::kReportBeyondSize) = 1;
}

KS_DRILL(report_alloc_failure, "the report of a runtime failure, error 0: memory that cannot be had") {
  StartLikeTheProgram(DeclaredFunctionTable);
  AllocBlock(0x7FFFFFFF);
}

KS_DRILL(report_missing_function, "the report of a declared function that kernel32 lacks") {
  StartLikeTheProgram(kTableWithMissing);
  CallDeclared(7, drillpos::kReportMissing);
}

KS_DRILL(report_start_window, "the report of a start window that is not in the template, with its window line") {
  StartLikeTheProgram(DeclaredFunctionTable);
  LoadStartWindow(0x52010009);
}

KS_DRILL(report_probe_fault, "error 6 inside the bitness probe: the runtime's own box, no report") {
  StartLikeTheProgram(kTableWrongFirst);
  Int32Array a = Int32Array::Empty();
  a.At(1, drillpos::kReportBeyondSize) = 1;
}
