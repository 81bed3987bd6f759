// Every tested statement of the program's own code has its own pair; routine
// ids have 4 in bits 24 to 27, so they never look like a window id. Both rules
// are checked at compile time, over every pair.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "runtime/fatal.h"

namespace pos {
// The mixed deal of the worksheet cells: both reads share one pair.
inline constexpr FaultPosition kDealCell{0x04100001, 0x6C};
// The random order of the problems.
inline constexpr FaultPosition kRedefineOrder{0x04100002, 0x1A};
inline constexpr FaultPosition kRedefinePool{0x04100002, 0x2B};
inline constexpr FaultPosition kFillPool{0x04100002, 0x3C};
inline constexpr FaultPosition kTakeDraw{0x04100002, 0x5E};
// The timed notice's call.
inline constexpr FaultPosition kNoticeCall{0x04100003, 0x40};
// The 32-bit or 64-bit probe's calls.
inline constexpr FaultPosition kProbeSystemDirectory{0x04200001, 0x18};
inline constexpr FaultPosition kProbeLoadByPath{0x04200001, 0x2C};
inline constexpr FaultPosition kProbeLoadByName{0x04200001, 0x3E};
inline constexpr FaultPosition kProbeFindIsWow64{0x04200001, 0x52};
inline constexpr FaultPosition kProbeIsWow64{0x04200001, 0x6A};
inline constexpr FaultPosition kProbeFreeLibrary{0x04200001, 0x7D};
// The Windows name's pick from its private copy of the name table.
inline constexpr FaultPosition kOsNameEntry{0x04200002, 0x3A};

// Every pair above, so that the rules below hold for each.
inline constexpr FaultPosition kAll[] = {
    kDealCell,     kRedefineOrder,        kRedefinePool,    kFillPool,        kTakeDraw,
    kNoticeCall,   kProbeSystemDirectory, kProbeLoadByPath, kProbeLoadByName, kProbeFindIsWow64,
    kProbeIsWow64, kProbeFreeLibrary,     kOsNameEntry,
};

// A window id has 2 there (HasWindowIdForm), which the fatal path reads as a window.
constexpr bool HasRoutineIdForm(int32_t routine) {
  return ((static_cast<uint32_t>(routine) >> 24) & 0xF) == 4;
}

constexpr bool AllHaveRoutineIdForm() {
  for (const FaultPosition& p : kAll)
    if (!HasRoutineIdForm(p.routine)) return false;
  return true;
}

constexpr bool AllDistinct() {
  for (size_t i = 0; i < std::size(kAll); ++i)
    for (size_t j = i + 1; j < std::size(kAll); ++j)
      if (kAll[i].routine == kAll[j].routine && kAll[i].offset == kAll[j].offset) return false;
  return true;
}

static_assert(AllHaveRoutineIdForm(), "a routine id without 4 in bits 24 to 27");
static_assert(AllDistinct(), "a fault position used twice");
}  // namespace pos
