#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "runtime/platform.h"

// realloc does not zero the growth, so every block keeps its size in front.
namespace {
struct alignas(16) Header {
  size_t size;
};
}  // namespace

void* PlatformAlloc(size_t size) {
  auto* h = static_cast<Header*>(calloc(1, sizeof(Header) + size));
  if (!h) return nullptr;
  h->size = size;
  return h + 1;
}

void* PlatformRealloc(void* block, size_t size) {
  Header* old = static_cast<Header*>(block) - 1;
  size_t oldSize = old->size;
  auto* h = static_cast<Header*>(realloc(old, sizeof(Header) + size));
  if (!h) return nullptr;
  if (size > oldSize) memset(reinterpret_cast<char*>(h + 1) + oldSize, 0, size - oldSize);
  h->size = size;
  return h + 1;
}

void PlatformFree(void* block) { free(static_cast<Header*>(block) - 1); }

uint32_t PlatformTickCount() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(ts.tv_sec * 1000u + ts.tv_nsec / 1000000);
}

namespace {
thread_local uint32_t g_threadWord = 0;
}  // namespace

uint32_t PlatformThreadWord() { return g_threadWord; }
void PlatformSetThreadWord(uint32_t value) { g_threadWord = value; }

void PlatformShowErrorBox(const char* text, const char* title) {
  fprintf(stderr, "[%s]\n%s\n", title, text);
  fflush(stderr);
}

void PlatformExitProcess(int32_t code) {
  fflush(nullptr);
  _exit(code);
}
