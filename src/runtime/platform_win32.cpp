#include "runtime/platform.h"

#include <windows.h>

void* PlatformAlloc(size_t size) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size); }

void* PlatformRealloc(void* block, size_t size) {
  return HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, block, size);
}

void PlatformFree(void* block) { HeapFree(GetProcessHeap(), 0, block); }

uint32_t PlatformTickCount() { return GetTickCount(); }

void PlatformShowErrorBox(const char* text, const char* title) {
  // No owner and MB_ICONERROR alone: one OK button, not task-modal.
  MessageBoxA(nullptr, text, title, MB_ICONERROR);
}

void PlatformExitProcess(int32_t code) { ExitProcess(static_cast<UINT>(code)); }
