#include "fault/os_version.h"

namespace {
// A word of the thread information block, which FS addresses in a 32-bit process.
uint32_t ThreadBlockWord(uint32_t offset) {
  uint32_t value;
  __asm__ volatile("movl %%fs:(%1), %0" : "=r"(value) : "r"(offset));
  return value;
}

uint32_t Word(uintptr_t base, uint32_t offset) {
  return *reinterpret_cast<const volatile uint32_t*>(base + offset);
}

// The 9x family has no PEB and NT has no markers, so each reads only its own.
int32_t ProbeOsIndex() {
  OsVersionWords words{};
  words.familyWord = static_cast<int32_t>(ThreadBlockWord(0x30));
  if (words.familyWord < 0) {
    uintptr_t tib = ThreadBlockWord(0x18);
    words.marker58 = Word(tib, 0x58);
    words.marker54 = Word(tib, 0x54);
    words.marker7C = Word(tib, 0x7C);
  } else {
    uintptr_t peb = static_cast<uint32_t>(words.familyWord);
    words.major = Word(peb, 0xA4);
    words.minor = Word(peb, 0xA8);
  }
  return ClassifyOsVersion(words);
}
}  // namespace

int32_t GetOsIndex() { return ProbeOsIndex(); }

Text GetOsName() { return LookUpOsName(ProbeOsIndex); }
