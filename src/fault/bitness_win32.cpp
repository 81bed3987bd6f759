#include <cstdint>

#include "common/declared_functions.h"
#include "common/fault_positions.h"
#include "fault/bitness.h"
#include "runtime/text.h"

namespace {
constexpr int32_t kDirectorySize = 256;

uint32_t Arg(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
}  // namespace

bool DetectOsBitness() {
  // Both texts are owned here and released on every way out.
  Text directory = MakeBlankText(kDirectorySize);
  Text kernelPath;
  int32_t wow64 = 0;
  uint32_t module = 0;

  auto length = static_cast<int32_t>(
      CallDeclared(kGetSystemDirectoryA, pos::kProbeSystemDirectory, Arg(directory.data()), kDirectorySize));
  if (length > 0) {
    // The concatenation stops at the NUL behind the directory, so the blanks stay behind.
    kernelPath = ConcatTexts({directory.get(), "\\kernel32.dll"});
    module = CallDeclared(kLoadLibraryA, pos::kProbeLoadByPath, Arg(kernelPath.get()));
  }
  if (module == 0) module = CallDeclared(kLoadLibraryA, pos::kProbeLoadByName, Arg("kernel32.dll"));
  if (module == 0) return false;

  // The address only tells whether IsWow64Process exists; the call goes through the declared entry.
  if (CallDeclared(kGetProcAddress, pos::kProbeFindIsWow64, module, Arg("IsWow64Process")) != 0) {
    uint32_t result = CallDeclared(kIsWow64Process, pos::kProbeIsWow64,
                                   CallDeclared(kGetCurrentProcess, pos::kProbeIsWow64), Arg(&wow64));
    if (result == 0) {
      // Only a failed IsWow64Process releases the module; on every other road
      // kernel32 stays loaded, which is harmless: it is never unloaded from a process.
      CallDeclared(kFreeLibrary, pos::kProbeFreeLibrary, module);
      return false;
    }
  }
  return wow64 != 0;
}
