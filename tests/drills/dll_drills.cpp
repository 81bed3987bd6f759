// Drills of the declared functions: the stack test after a call with the
// wrong number of arguments, the two missing-function messages, a notice on a
// system that lacks MessageBoxTimeoutA, and a library that lies only beside
// the program. ks_testlib.dll and its copy ks_beside.dll lie beside ks_drill.exe.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/declared_functions.h"
#include "drill.h"
#include "drill_positions.h"
#include "runtime/dll_command.h"
#include "runtime/fatal.h"
#include "runtime/text.h"
#include "worksheet/timed_notice.h"

namespace {
std::string BesideDrill(const char* file) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.rfind('\\') + 1) + file;
}

void InstallOne(const char* library, const char* function) {
  static std::string kept[2];
  static DllCommand command;
  kept[0] = library;
  kept[1] = function;
  command = {kept[0].c_str(), kept[1].c_str()};
  InstallDllCommands(DllCommandTable{&command, 1});
}

// Counts what the resolution loaded and released, for the handler's box.
DllLoader g_real;
int g_loads = 0, g_releases = 0;
void* CountLoad(const char* path) {
  void* module = g_real.load(path);
  if (module) ++g_loads;
  return module;
}
void CountRelease(void* module) {
  ++g_releases;
  g_real.release(module);
}
void* FindAny(void* module, const char* name) { return g_real.find(module, name); }
void CountLoadsAndReleases(void* (*find)(void*, const char*) = FindAny) {
  g_real = SetDllLoader(DllLoader{CountLoad, find, CountRelease});
}

// Shows the error text as it came, then what was loaded and released.
int32_t LoadLogHandler(int32_t code, const Text& errorText) {
  char log[96];
  snprintf(log, sizeof log, "loads=%d releases=%d", g_loads, g_releases);
  char title[48];
  snprintf(title, sizeof title, "handler code=%d", static_cast<int>(code));
  std::string text = std::string(errorText.c_str()) + log;
  MessageBoxA(nullptr, text.c_str(), title, MB_OK);
  return 1;
}

// Hides MessageBoxTimeoutA from every library, as on a Windows that lacks it.
void* FindAllButNotice(void* module, const char* name) {
  if (!IS_INTRESOURCE(name) && strcmp(name, "MessageBoxTimeoutA") == 0) return nullptr;
  return g_real.find(module, name);
}
}  // namespace

KS_DRILL(dll_stack_fewer, "error 6: KsTakesTwo called with one argument, no handler") {
  ShowDrillWindow();
  InstallOne(BesideDrill("ks_testlib.dll").c_str(), "KsTakesTwo");
  CallDeclared(0, drillpos::kDllFewerArguments, 1);
}

KS_DRILL(dll_stack_more, "error 6: KsTakesTwo called with three arguments, no handler") {
  ShowDrillWindow();
  InstallOne(BesideDrill("ks_testlib.dll").c_str(), "KsTakesTwo");
  CallDeclared(0, drillpos::kDllMoreArguments, 1, 2, 3);
}

KS_DRILL(dll_missing_named, "code 0: kernel32.dll, which loads but lacks the function, to a handler") {
  ShowDrillWindow();
  InstallOne("kernel32.dll", "KsNoSuchFunction");
  CountLoadsAndReleases();
  SetFaultHandler(LoadLogHandler);
  CallDeclared(0, drillpos::kDllMissing);
}

KS_DRILL(dll_missing_unnamed, "code 0: a function that no fallback library has, to a handler") {
  ShowDrillWindow();
  InstallOne("", "KsNoSuchFunction");
  CountLoadsAndReleases();
  SetFaultHandler(LoadLogHandler);
  CallDeclared(0, drillpos::kDllMissing);
}

KS_DRILL(dll_notice_missing,
         "code 0: the first notice on a Windows without MessageBoxTimeoutA, to a handler") {
  ShowDrillWindow();
  InstallDllCommands(DeclaredFunctionTable);
  CountLoadsAndReleases(FindAllButNotice);
  SetFaultHandler(LoadLogHandler);
  ShowTimedNotice(Text::Const("notice"));
}

KS_DRILL(dll_beside_only, "code 0: a library that lies only beside the program is not loaded, to a handler") {
  ShowDrillWindow();
  SetCurrentDirectoryA(BesideDrill("").c_str());
  InstallOne("ks_beside.dll", "KsTakesTwo");
  CountLoadsAndReleases();
  SetFaultHandler(LoadLogHandler);
  CallDeclared(0, drillpos::kDllMissing, 1, 2);
}
