// The exit clean-up list and the runtime's own shutdown. At a normal exit the
// clean-ups run once, in registration order, then the runtime's teardown
// steps; a fault empties the clean-up list first.
#pragma once
#include <cstdint>

using ExitCleanup = void (*)();
// A step of the runtime's own teardown (libraries, windows), run after the
// clean-ups: a type of its own, so that it can never be listed as a clean-up.
struct TeardownStep {
  void (*run)();
};

void AddExitCleanup(ExitCleanup routine);  // once per routine
void ClearExitCleanups();
void AddRuntimeTeardown(TeardownStep step);  // once per step
void RuntimeShutdown();
[[noreturn]] void ExitProgram(int32_t code);
