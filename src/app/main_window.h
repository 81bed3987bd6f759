// The main window's template: the program's only window, its two buttons,
// the edit box that shows the sheet and the hidden printer.
#pragma once
#include "runtime/window_template.h"

inline constexpr WindowId kMainWindowId = 0x52010001;
inline constexpr UnitId kMainWindowUnit = 0x06010000;
inline constexpr UnitId kMixedButtonUnit = 0x16010053;     // 按钮2
inline constexpr UnitId kPrinterUnit = 0x16010020;         // 打印机
inline constexpr UnitId kSeparateButtonUnit = 0x16010003;  // 按钮1
inline constexpr UnitId kEditBoxUnit = 0x16010002;         // 编辑框1

extern const WindowTemplate MainWindowTemplate;
