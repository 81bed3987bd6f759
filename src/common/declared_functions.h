// The Windows functions the program calls without importing them, by index.
#pragma once
#include "runtime/dll_command.h"

enum DeclaredFunction : int32_t {
  kGetSystemDirectoryA = 0,
  kLoadLibraryA = 1,
  kGetProcAddress = 2,
  kGetCurrentProcess = 3,
  kIsWow64Process = 4,
  kFreeLibrary = 5,
  kMessageBoxTimeoutA = 6,
};

extern const DllCommandTable DeclaredFunctionTable;
