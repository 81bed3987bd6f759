#include "app/program_entry.h"

#include <iterator>

#include "app/main_window.h"
#include "common/declared_functions.h"
#include "common/random.h"
#include "fault/fault_handler.h"
#include "runtime/exit.h"
#include "runtime/init.h"
#include "runtime/window.h"
#include "worksheet/order_array.h"

namespace {
const WindowTemplate* const kTemplates[] = {&MainWindowTemplate};

// Where the program's own init code would run; it has none.
void EmptyInitStep() {}
// Where the program's own start-up code would run, once the fault handler is in; it has none.
void EmptyStartUpStep() {}
}  // namespace

int32_t ProgramEntry() {
  InitRuntime(kTemplates, std::size(kTemplates), DeclaredFunctionTable);
  InitGlobals();
  AddExitCleanup(FreeGlobals);
  RunInitStep();
  StartUp();
  LoadStartWindow(kMainWindowId);
  RunMessageLoop();
  return 0;
}

void InitGlobals() { OrderArray = Int32Array::Empty(); }

void FreeGlobals() { OrderArray.Release(); }

int32_t RunInitStep() {
  EmptyInitStep();
  return 0;
}

int32_t StartUp() {
  InstallFaultHandler();
  EmptyStartUpStep();
  return 0;
}

void OnMainWindowCreated() { SeedRandom(); }
