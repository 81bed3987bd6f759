// The main window's template: the program's only window, its two buttons,
// the edit box that shows the sheet and the hidden printer.
#pragma once
#include "runtime/window_template.h"
#include "worksheet/main_window_ids.h"

extern const WindowTemplate MainWindowTemplate;
