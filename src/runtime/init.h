// The runtime's start-up: OLE for the UI thread, the program's own path (its
// directory becomes the current directory), the declared functions and the
// window templates. No templates is fatal before any handler can be installed.
#pragma once
#include <cstdint>

#include "runtime/dll_command.h"
#include "runtime/window_template.h"

void InitRuntime(const WindowTemplate* const* templates, int32_t templateCount,
                 const DllCommandTable& commands);
