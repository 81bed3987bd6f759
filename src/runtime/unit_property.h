// Reading and writing a unit's property by number: 8 is an edit box's text.
// A window that is not loaded, or a control with no live system window, is a
// fatal run-time error (code 0) with the window's and the control's ids.
#pragma once
#include <cstdint>

#include "runtime/text.h"
#include "runtime/window_template.h"

constexpr int32_t kPropertyText = 8;

void WriteUnitProperty(WindowId window, UnitId unit, int32_t property, const char* value);
Text ReadUnitProperty(WindowId window, UnitId unit, int32_t property);  // null when empty
