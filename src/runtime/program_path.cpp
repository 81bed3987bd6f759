#include "runtime/program_path.h"

#include <cstring>

#include "runtime/memory.h"

namespace {
Text g_path;

// Where the last backslash stands, or -1. Stepped a character at a time: the
// second byte of a GBK character may be 0x5C and is no separator.
int32_t LastBackslash() {
  auto p = reinterpret_cast<const unsigned char*>(g_path.c_str());
  int32_t slash = -1;
  for (int32_t i = 0; p[i];) {
    if (p[i] == '\\') slash = i;
    i += p[i] >= 0x80 && p[i + 1] ? 2 : 1;
  }
  return slash;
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
