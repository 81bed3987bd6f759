#include "runtime/program_path.h"

#include <cstring>

#include "runtime/memory.h"

namespace {
Text g_path;

// Where the last backslash stands, or -1.
int32_t LastBackslash() {
  const char* p = g_path.c_str();
  const char* slash = strrchr(p, '\\');
  return slash ? static_cast<int32_t>(slash - p) : -1;
}

Text Slice(int32_t from, int32_t length) {
  char* block = static_cast<char*>(AllocBlock(length + 1));
  memcpy(block, g_path.c_str() + from, length);
  block[length] = '\0';
  return Text::Adopt(block);
}
}  // namespace

void SetProgramPath(const char* fullPath) { g_path = CopyText(fullPath); }

Text GetProgramDirectory() {
  int32_t slash = LastBackslash();
  return slash < 0 ? Slice(0, 0) : Slice(0, slash);
}

Text GetProgramFileName() {
  int32_t slash = LastBackslash();
  return Slice(slash + 1, g_path.Length() - slash - 1);
}
