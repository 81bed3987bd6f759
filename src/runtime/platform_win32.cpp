#include "runtime/platform.h"

#include <windows.h>

void* PlatformAlloc(size_t size) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size); }

void* PlatformRealloc(void* block, size_t size) {
  return HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, block, size);
}

void PlatformFree(void* block) { HeapFree(GetProcessHeap(), 0, block); }

uint32_t PlatformTickCount() { return GetTickCount(); }

// A TLS slot of our own: the compiler's thread_local would pull in a thread
// library that imports functions Windows 2000 and XP lack.
namespace {
DWORD ThreadSlot() {
  static LONG slot = -1;
  if (slot == -1) {
    LONG fresh = static_cast<LONG>(TlsAlloc());
    if (InterlockedCompareExchange(&slot, fresh, -1) != -1) TlsFree(static_cast<DWORD>(fresh));
  }
  return static_cast<DWORD>(slot);
}
}  // namespace

uint32_t PlatformThreadWord() {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(TlsGetValue(ThreadSlot())));
}

void PlatformSetThreadWord(uint32_t value) {
  TlsSetValue(ThreadSlot(), reinterpret_cast<void*>(static_cast<uintptr_t>(value)));
}

void PlatformShowErrorBox(const char* text, const char* title) {
  // No owner and MB_ICONERROR alone: one OK button, not task-modal.
  MessageBoxA(nullptr, text, title, MB_ICONERROR);
}

void PlatformExitProcess(int32_t code) { ExitProcess(static_cast<UINT>(code)); }
