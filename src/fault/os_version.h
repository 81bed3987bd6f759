// The Windows release by index (0 to 9) and short name, told from the version
// words of the thread and process environment blocks, with no system call.
#pragma once
#include <cstdint>

#include "runtime/text.h"

// A constant one-dimensional Array of the ten names, index i at position i + 1.
struct OsNameTableBlock {
  int32_t dimensions;
  int32_t size;
  const char* names[10];
};
extern const OsNameTableBlock OsNameTable;

// The words the probe reads: the one at 0x30 of the thread block (negative on
// the 9x family), the 9x markers at 0x58, 0x54 and 0x7C, and the NT version.
struct OsVersionWords {
  int32_t familyWord;
  uint32_t marker58, marker54, marker7C;
  uint32_t major, minor;
};

int32_t ClassifyOsVersion(const OsVersionWords& words);
// A new text with the table's name at the index that probe gives (counted
// from 0); an index that names no entry gives the first, "未知".
Text LookUpOsName(int32_t (*probe)());

// Both probe afresh on every call.
int32_t GetOsIndex();
Text GetOsName();
