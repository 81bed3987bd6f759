// The exit clean-up list and the runtime's own shutdown. At a normal exit the
// clean-ups run once, in registration order; a fault empties the list first.
#pragma once
#include <cstdint>

using ExitCleanup = void (*)();

void AddExitCleanup(ExitCleanup routine);  // once per routine
void ClearExitCleanups();
// The runtime's own teardown steps (libraries, windows), run after the clean-ups.
void AddRuntimeTeardown(ExitCleanup step);
void RuntimeShutdown();
[[noreturn]] void ExitProgram(int32_t code);
