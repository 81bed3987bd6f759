// The Windows functions the program calls without importing them: one table
// of entries, each called by the index that names its function.
#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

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

// Entry 5 names kernel32 without its extension, and the notice's entry names
// no library: it is searched for among the usual system libraries.
inline constexpr DllCommand DeclaredFunctions[] = {
    {"kernel32.dll", "GetSystemDirectoryA"},
    {"kernel32.dll", "LoadLibraryA"},
    {"kernel32.dll", "GetProcAddress"},
    {"kernel32.dll", "GetCurrentProcess"},
    {"kernel32.dll", "IsWow64Process"},
    {"kernel32", "FreeLibrary"},
    {"", "MessageBoxTimeoutA"},
};

inline constexpr DllCommandTable DeclaredFunctionTable{DeclaredFunctions, std::size(DeclaredFunctions)};

// Each index stands for the entry of the function it is named after, and no entry lacks an index.
constexpr bool Declares(DeclaredFunction index, std::string_view function) {
  return DeclaredFunctions[index].function == function;
}
static_assert(Declares(kGetSystemDirectoryA, "GetSystemDirectoryA"));
static_assert(Declares(kLoadLibraryA, "LoadLibraryA"));
static_assert(Declares(kGetProcAddress, "GetProcAddress"));
static_assert(Declares(kGetCurrentProcess, "GetCurrentProcess"));
static_assert(Declares(kIsWow64Process, "IsWow64Process"));
static_assert(Declares(kFreeLibrary, "FreeLibrary"));
static_assert(Declares(kMessageBoxTimeoutA, "MessageBoxTimeoutA"));
static_assert(std::size(DeclaredFunctions) == kMessageBoxTimeoutA + 1, "an entry without an index");
