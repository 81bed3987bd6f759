// The fault positions of the drills' own tested statements. Drill routine ids
// are 0x04F0xxxx, which the program never uses; each area takes a block of its
// own: 0x04F001xx the fatal-path drills.
#pragma once
#include "runtime/fatal.h"

namespace drillpos {
inline constexpr FaultPosition kMakeArray{0x04F00101, 0x10};      // 82837761, 16
inline constexpr FaultPosition kBeyondSize{0x04F00102, 0x14};     // 82837762, 20
inline constexpr FaultPosition kBelowOne{0x04F00103, 0x18};       // 82837763, 24
inline constexpr FaultPosition kNegativeSize{0x04F00104, 0x1C};   // 82837764, 28
inline constexpr FaultPosition kStackMismatch{0x04F00105, 0x20};  // 82837765, 32
inline constexpr FaultPosition kInsideHandler{0x04F00106, 0x24};  // 82837766, 36
// 0x04F002xx: the declared-function drills.
inline constexpr FaultPosition kDllFewerArguments{0x04F00201, 0x10};  // 82838017, 16
inline constexpr FaultPosition kDllMoreArguments{0x04F00202, 0x14};   // 82838018, 20
inline constexpr FaultPosition kDllMissing{0x04F00203, 0x18};         // never reached: resolution ends first
// 0x04F003xx: the fault report drills.
inline constexpr FaultPosition kReportMakeArray{0x04F00301, 0x10};   // 82838273, 16
inline constexpr FaultPosition kReportBeyondSize{0x04F00302, 0x14};  // 82838274, 20
inline constexpr FaultPosition kReportMissing{0x04F00303, 0x18};     // never reached: resolution ends first
}  // namespace drillpos
