// Declared system functions: Windows functions the program does not import,
// declared by library and function name, resolved at their first call and
// called by index. After every call the stack test raises run-time error 6 at
// the call site's FaultPosition when the call did not leave the stack as it
// found it (a function called with the wrong number of arguments).
#pragma once
#include <cstdint>
#include <type_traits>

#include "runtime/fatal.h"

struct DllCommand {
  const char* library;   // may be empty: then the fallback libraries are searched
  const char* function;  // "#n" names an ordinal
};

struct DllCommandTable {
  const DllCommand* entries;
  int32_t count;
};

// Takes the table at start-up; every entry starts unresolved.
void InstallDllCommands(const DllCommandTable& table);
// The entry's address, resolving it on first use; a function that cannot be
// found is a fatal run-time error (code 0, position 0, 0).
void* ResolveDllCommand(int32_t index);
// Calls entry `index` with 32-bit arguments, in parameter order, then the stack test.
uint32_t CallDllCommand(int32_t index, FaultPosition site, const uint32_t* args, int32_t count);
// Releases every kept module once; the runtime's shutdown runs it.
void ReleaseDllCommands();

// How libraries are loaded, searched and released. Tests swap in their own to
// count loads and frees; the swap returns the loader it replaced.
struct DllLoader {
  void* (*load)(const char* path);
  void* (*find)(void* module, const char* name);  // name may be an ordinal (below 0x10000)
  void (*release)(void* module);
};
DllLoader SetDllLoader(const DllLoader& loader);

// A text or a variable passes as its address, a number or handle by value.
template <typename T>
uint32_t DllArgument(T value) {
  if constexpr (std::is_null_pointer_v<T>)
    return 0;
  else if constexpr (std::is_pointer_v<T>)
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
  else
    return static_cast<uint32_t>(value);
}

template <typename... A>
uint32_t CallDeclared(int32_t index, FaultPosition site, A... args) {
  const uint32_t values[sizeof...(A) + 1] = {DllArgument(args)...};
  return CallDllCommand(index, site, values, static_cast<int32_t>(sizeof...(A)));
}
