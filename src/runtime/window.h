// The runtime's windows: a window and its controls made from its template, the
// message loop that runs until no window of the program is left, and the keys
// the runtime answers itself (Tab and Shift+Tab move the focus, Escape closes).
#pragma once
#include <cstdint>

#include "runtime/window_template.h"

// Builds the window with events held back, raises its created event once every
// control exists, then shows it normally and activates it. A window that cannot
// be found or created is fatal ("载入启动窗口失败", the window's id).
void LoadStartWindow(WindowId id);
// Dispatches messages until the quit message, which comes once the loop has
// started and the last window is gone; returns at once when there is none.
void RunMessageLoop();
int32_t QuitExitCode();  // the quit message's code; 0 before it came
