// The few operating-system services the runtime core stands on. The Windows
// build uses the process heap, GetTickCount, MessageBoxA and ExitProcess; the
// host build (tests only) uses the C library and writes boxes to stderr.
#pragma once
#include <cstddef>
#include <cstdint>

void* PlatformAlloc(size_t size);                 // zero-filled, or null
void* PlatformRealloc(void* block, size_t size);  // or null; growth is zero-filled
void PlatformFree(void* block);
uint32_t PlatformTickCount();
// One 32-bit word per thread, 0 in a thread that never set it.
uint32_t PlatformThreadWord();
void PlatformSetThreadWord(uint32_t value);
void PlatformShowErrorBox(const char* text, const char* title);
[[noreturn]] void PlatformExitProcess(int32_t code);
