#include "common/declared_functions.h"

namespace {
// Entry 5 names kernel32 without its extension, and the notice's entry names
// no library: it is searched for among the usual system libraries.
constexpr const char* kLibraries[] = {
    "kernel32.dll", "kernel32.dll", "kernel32.dll", "kernel32.dll", "kernel32.dll", "kernel32", "",
};
constexpr const char* kFunctions[] = {
    "GetSystemDirectoryA", "LoadLibraryA",   "GetProcAddress",     "GetCurrentProcess",
    "IsWow64Process",      "FreeLibrary",    "MessageBoxTimeoutA",
};
static_assert(sizeof kLibraries == sizeof kFunctions);
}  // namespace

const DllCommandTable DeclaredFunctionTable{static_cast<int32_t>(sizeof kLibraries / sizeof kLibraries[0]),
                                            kLibraries, kFunctions};
