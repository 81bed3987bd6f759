// Heap blocks of the runtime. A block that cannot be had is a fatal run-time
// error (code 0), so AllocBlock and ReallocBlock never return without one.
#pragma once
#include <cstdint>

void* AllocBlock(int32_t size);                 // zero-filled
void* ReallocBlock(void* block, int32_t size);  // null block: a new one; growth zero-filled
void FreeBlock(void* block);                    // null is ignored
