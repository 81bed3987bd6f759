#include "runtime/dll_command.h"

#include <windows.h>

#include <cstring>

#include "runtime/exit.h"
#include "runtime/memory.h"
#include "runtime/text.h"

// Calls fn with count 32-bit arguments, pushed last first (stdcall: the callee
// pops them), and stores how far the stack pointer moved across the call: 0
// when the callee took exactly the arguments it was given. 64 spare bytes lie
// between the arguments and the saved registers, so a callee that takes more
// arguments than it got reads and scribbles only on them; the stack pointer is
// put back from the frame, whatever the callee left it at.
extern "C" uint32_t KsCallStdcall(void* fn, const uint32_t* args, int32_t count, int32_t* moved);
asm(R"(
    .text
    .globl _KsCallStdcall
    .def _KsCallStdcall; .scl 2; .type 32; .endef
_KsCallStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    subl $64, %esp
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jle 2f
    pushl -4(%esi,%ecx,4)
    decl %ecx
    jmp 1b
2:  call *8(%ebp)
    leal -68(%ebp), %ecx
    movl %esp, %edx
    subl %ecx, %edx
    movl %ecx, %esp
    movl 20(%ebp), %ecx
    movl %edx, (%ecx)
    addl $64, %esp
    popl %esi
    popl %ebp
    ret
)");

namespace {
struct Resolution {
  void* address;
  void* module;
};

DllCommandTable g_table{nullptr, 0};
Resolution* g_state = nullptr;

void* LoadByPath(const char* path) { return LoadLibraryA(path); }
void* FindExport(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void ReleaseModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
DllLoader g_loader{LoadByPath, FindExport, ReleaseModule};

// Searched in this order when a declaration names no library.
constexpr const char* kFallbackLibraries[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                              "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

// The program runs elevated, so a library named without a path comes from the
// system directory alone: a DLL of that name beside the program (a downloads
// folder) or in the current directory must never be loaded.
void* LoadFromSystemDirectory(const char* name) {
  char dir[MAX_PATH];
  UINT length = GetSystemDirectoryA(dir, sizeof dir);
  if (length == 0 || length >= sizeof dir) return nullptr;
  Text path = ConcatTexts({dir, "\\", name});
  return g_loader.load(path.c_str());
}

// "#n" names the export with ordinal n: a decimal number, cut to 16 bits.
const char* LookupKey(const char* function) {
  if (function[0] != '#') return function;
  const char* p = function + 1;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10 + static_cast<uint32_t>(*p++ - '0');
  if (negative) value = 0u - value;
  return MAKEINTRESOURCEA(value & 0xFFFF);
}

[[noreturn]] void FailResolution(const char* library, const char* function) {
  Text message = TextLength(library) == 0
                     ? ConcatTexts({"无法找到指定DLL库文件中的输出命令“", function, "”"})
                     : ConcatTexts({"无法找到指定DLL库文件“", library, "”中的输出命令“", function, "”"});
  RuntimeFatalError(message.c_str(), 0, 0, 0);
}
}  // namespace

void InstallDllCommands(const DllCommandTable& table) {
  FreeBlock(g_state);
  g_table = table;
  g_state = static_cast<Resolution*>(AllocBlock(table.count * static_cast<int32_t>(sizeof(Resolution))));
  AddRuntimeTeardown({ReleaseDllCommands});
}

void* ResolveDllCommand(int32_t index) {
  Resolution& entry = g_state[index];
  if (entry.address) return entry.address;

  const char* library = g_table.entries[index].library;
  const char* function = g_table.entries[index].function;
  const char* key = LookupKey(function);
  void* module = nullptr;
  void* address = nullptr;
  if (TextLength(library) == 0) {
    for (const char* fallback : kFallbackLibraries) {
      module = LoadFromSystemDirectory(fallback);
      if (!module) continue;
      address = g_loader.find(module, key);
      if (address) break;
      g_loader.release(module);
      module = nullptr;
    }
  } else {
    // A name with a colon is a path of the caller's choosing, taken as written.
    module = strchr(library, ':') ? g_loader.load(library) : LoadFromSystemDirectory(library);
    if (module) address = g_loader.find(module, key);
  }
  if (!address) {
    if (module) g_loader.release(module);
    FailResolution(library, function);
  }
  entry.address = address;
  entry.module = module;
  return address;
}

uint32_t CallDllCommand(int32_t index, FaultPosition site, const uint32_t* args, int32_t count) {
  void* function = ResolveDllCommand(index);
  int32_t moved = 0;
  uint32_t result = KsCallStdcall(function, args, count, &moved);
  if (moved != 0) ReportRuntimeError(kErrorStackMismatch, site);
  return result;
}

void ReleaseDllCommands() {
  for (int32_t i = 0; i < g_table.count; ++i) {
    if (g_state[i].module) g_loader.release(g_state[i].module);
    g_state[i] = Resolution{nullptr, nullptr};
  }
}

DllLoader SetDllLoader(const DllLoader& loader) {
  DllLoader previous = g_loader;
  g_loader = loader;
  return previous;
}
