#include "runtime/memory.h"

#include <cstdio>

#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace {
[[noreturn]] void OutOfMemory(int32_t size) {
  char message[64];
  snprintf(message, sizeof message, "分配 %d 字节内存失败!", size);
  RuntimeFatalError(message, 0, 0, 0);
}
}  // namespace

void* AllocBlock(int32_t size) {
  void* block = size >= 0 ? PlatformAlloc(static_cast<size_t>(size)) : nullptr;
  if (!block) OutOfMemory(size);
  return block;
}

void* ReallocBlock(void* block, int32_t size) {
  if (!block) return AllocBlock(size);
  void* grown = size >= 0 ? PlatformRealloc(block, static_cast<size_t>(size)) : nullptr;
  if (!grown) OutOfMemory(size);
  return grown;
}

void FreeBlock(void* block) {
  if (block) PlatformFree(block);
}
