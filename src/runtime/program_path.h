// The running program's own directory and file name, as Windows gave the full
// path at start-up (InitRuntime sets it; tests may set their own).
#pragma once
#include "runtime/text.h"

void SetProgramPath(const char* fullPath);
Text GetProgramDirectory();  // up to, not including, the last backslash
Text GetProgramFileName();   // after the last backslash
