// ProgramEntry as the process runs it, in a child process: the created event
// seeds once from the tick count, the order array starts empty, and at a
// normal exit FreeGlobals releases it among the clean-ups, before the teardown.
#include "app/program_entry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "app/main_window.h"
#include "common/random.h"
#include "runtime/exit.h"
#include "runtime/window.h"
#include "runtime/window_win32.h"
#include "worksheet/order_array.h"

namespace {
uint32_t FixedTick() { return 1000; }

int g_ticks = 0;
// Runs inside the message loop: notes what start-up left, then closes the window.
void CALLBACK Inspect(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND window = FindLiveUnitWindow(kMainWindowId, kMainWindowUnit);
  if (!window || !IsWindowVisible(window)) {
    if (++g_ticks > 500) {  // 10 s
      fprintf(stderr, "the main window never showed;");
      ExitProgram(3);
    }
    return;
  }
  KillTimer(nullptr, timer);
  fprintf(stderr, "seed=%u offset=%u order=%d/%d;", RandomStateForTesting(), RandomOffsetForTesting(),
          OrderArray.Raw() != nullptr, OrderArray.Count());
  PostMessageA(window, WM_CLOSE, 0, 0);
}

void BeforeFreeGlobals() { fprintf(stderr, "clean-up before it: %d;", OrderArray.Raw() != nullptr); }
void AfterTheCleanups() { fprintf(stderr, "teardown: %d;", OrderArray.Raw() != nullptr); }
}  // namespace

TEST(ProgramEntryDeathTest, SeedsOnceAtTheCreatedEventAndReleasesTheOrderArrayAtANormalExit) {
  // One seeding at tick 1000: the state is the tick, the offset grows by 100 + 1000 mod 256.
  EXPECT_EXIT(
      {
        SetTickSourceForTesting(FixedTick);
        AddExitCleanup(BeforeFreeGlobals);
        AddRuntimeTeardown({AfterTheCleanups});
        SetTimer(nullptr, 0, 20, Inspect);
        ProgramEntry();
        ExitProgram(QuitExitCode());
      },
      testing::ExitedWithCode(0), "^seed=1000 offset=332 order=1/0;clean-up before it: 1;teardown: 0;$");
}
