// The main window's template: the program's only window, its two buttons,
// the edit box that shows the sheet and the hidden printer.
#pragma once
#include "app/main_window_ids.h"
#include "runtime/window_template.h"

extern const WindowTemplate MainWindowTemplate;
