#include "fault/os_version.h"

#include <cstddef>
#include <iterator>

#include "common/array.h"
#include "common/fault_positions.h"

constexpr OsNameTableBlock OsNameTable = {
    1, 10, {"未知", "Win95", "Win98", "WinME", "WinNT", "Win2000", "WinXP", "Win2003", "Vista", "Win7"}};

// The block reads as an Array would: the header's two words, then the names as its elements.
using ArrayHeader = array_detail::Header;
static_assert(offsetof(OsNameTableBlock, dimensions) == offsetof(ArrayHeader, dimensions) &&
              sizeof OsNameTable.dimensions == sizeof(ArrayHeader::dimensions));
static_assert(offsetof(OsNameTableBlock, size) == offsetof(ArrayHeader, size) &&
              sizeof OsNameTable.size == sizeof(ArrayHeader::size));
static_assert(offsetof(OsNameTableBlock, names) == sizeof(ArrayHeader));
static_assert(OsNameTable.dimensions == 1 && OsNameTable.size == std::size(OsNameTable.names));

namespace {
constexpr uint32_t kMarker9x = 0x00530000;
}  // namespace

int32_t ClassifyOsVersion(const OsVersionWords& w) {
  if (w.familyWord < 0) {
    if (w.marker58 == kMarker9x) return 1;
    if (w.marker54 == kMarker9x) return 2;
    if (w.marker7C == kMarker9x) return 3;
    return 0;
  }
  if (w.major <= 4) return 4;
  if (w.major == 5) {
    if (w.minor == 0) return 5;
    if (w.minor == 1) return 6;
    if (w.minor == 2) return 7;
    return 0;
  }
  if (w.major == 6) {
    if (w.minor == 0) return 8;
    if (w.minor == 1) return 9;
  }
  return 0;
}

Text LookUpOsName(int32_t (*probe)()) {
  // A private copy of the table, made before the probe runs, so that the
  // result shares no block with the table.
  TextArray names = TextArray::Empty();
  for (const char* name : OsNameTable.names) names.Append(name);
  const int32_t index = probe();
  int32_t position = index >= 0 && index < names.Count() ? index + 1 : 1;
  Text result = CopyText(names.At(position, pos::kOsNameEntry));
  names.Release();
  return result;
}
