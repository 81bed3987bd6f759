// The ids of the main window and its units, shared by its template and its
// click handlers, which reach into it.
#pragma once
#include "runtime/window_template.h"

inline constexpr WindowId kMainWindowId = 0x52010001;
inline constexpr UnitId kMainWindowUnit = 0x06010000;
inline constexpr UnitId kMixedButtonUnit = 0x16010053;     // 按钮2
inline constexpr UnitId kPrinterUnit = 0x16010020;         // 打印机
inline constexpr UnitId kSeparateButtonUnit = 0x16010003;  // 按钮1
inline constexpr UnitId kEditBoxUnit = 0x16010002;         // 编辑框1
