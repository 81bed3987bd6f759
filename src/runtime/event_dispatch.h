// Control events on their way to the program's handlers. An event passes the
// gate first (held back or stopped: dropped), then the window template names
// its handler; a unit event that names no known window or control is fatal.
#pragma once
#include <cstdint>

#include "runtime/window_template.h"

// The unit's handler for the event, or null when none is wired. Fatal (code 0)
// when the window or the control is unknown, or the control raises no events.
EventHandler FindEventHandler(WindowId window, UnitId unit, int32_t event);
// Runs the event's handler, if events flow and one is wired.
void RaiseEvent(WindowId window, UnitId unit, int32_t event);
