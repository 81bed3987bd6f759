// The real program as the end-to-end tests drive it: started, its window and
// its controls found, and closed again with its exit code checked.
#pragma once
#include <windows.h>

#include "harness.h"

namespace e2e {

inline constexpr char kWindowClass[] = "KsRuntimeWindow";

struct Running {
  harness::Child child;
  HWND window = nullptr;
  HWND separate = nullptr, mixed = nullptr, edit = nullptr, printer = nullptr;
};

// Starts the program and waits for its window; the controls found by caption and class.
void Launch(Running* run);
void ExpectExitCodeZero(Running* run);
void CloseAndExpectExitCodeZero(Running* run);

}  // namespace e2e
