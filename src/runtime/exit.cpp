#include "runtime/exit.h"

#include "runtime/event_gate.h"
#include "runtime/platform.h"

namespace {
// Small fixed lists: the system registers one clean-up, the runtime a few steps.
constexpr int kMax = 16;

struct RoutineList {
  using Routine = void (*)();  // an exit clean-up or a teardown step
  Routine items[kMax] = {};
  int count = 0;

  void Add(Routine routine) {
    for (int i = 0; i < count; ++i)
      if (items[i] == routine) return;
    if (count < kMax) items[count++] = routine;
  }
  // Each routine runs once even if one of them ends up here again.
  void RunOnce() {
    while (count > 0) {
      Routine first = items[0];
      for (int i = 1; i < count; ++i) items[i - 1] = items[i];
      --count;
      first();
    }
  }
};

RoutineList g_cleanups;
RoutineList g_teardown;
bool g_shutDown = false;
}  // namespace

void AddExitCleanup(ExitCleanup routine) { g_cleanups.Add(routine); }
void ClearExitCleanups() { g_cleanups.count = 0; }
void AddRuntimeTeardown(TeardownStep step) { g_teardown.Add(step.run); }

void RuntimeShutdown() {
  if (g_shutDown) return;
  g_shutDown = true;
  HoldEvents();  // for good: no handler runs once the shutdown has begun
  g_cleanups.RunOnce();
  g_teardown.RunOnce();
}

void ExitProgram(int32_t code) {
  RuntimeShutdown();
  PlatformExitProcess(code);
}
