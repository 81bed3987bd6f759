// Inside the runtime: the live system windows of the loaded windows, for the
// unit properties to reach a control's window.
#pragma once
#include <windows.h>

#include "runtime/window_template.h"

// The system window of a unit of a loaded window, or null when the window is
// not loaded or the unit has no live window. Unit 0 names the window itself.
HWND FindLiveUnitWindow(WindowId window, UnitId unit);
