// Runs one drill of ks_drill.exe and checks what a person would see: the boxes
// in their order, the exit code, and whether the exit clean-up ran. A test of
// an area's drills is a table of DrillCase rows given to RunDrillCase.
#pragma once
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "fault_capture.h"  // Hex

struct ExpectedBox {
  std::string title;
  std::string text;                   // the exact bytes (GBK) of static control 0xFFFF
  const char* icon = nullptr;         // harness::SystemIconShown's name; null: not checked
  bool onlyOk = false;                // exactly one button, OK
  bool leavesWindowsEnabled = false;  // no owner, and the drill's window stays enabled
  const char* screenshot = nullptr;   // a file name: a screenshot is saved while it shows
};

struct DrillCase {
  const char* drill;
  std::vector<ExpectedBox> boxes;  // in the order they appear; no other box may follow
  DWORD exitCode;
  bool cleanupRuns;  // the exit clean-up registered before the drill ran
};

// The runtime's own error box: title "错误", the stop icon, one OK button, no
// owner and not task-modal.
ExpectedBox OwnErrorBox(const std::string& text);

void RunDrillCase(const DrillCase& c);
// Names the row in GoogleTest's output.
inline void PrintTo(const DrillCase& c, std::ostream* os) { *os << c.drill; }
