// Shared by the fixture programs that break the test runner's rule, one way
// each. With KS_FIXTURE_CRASH_AT_EXIT=1 in the environment a fixture ends, after
// its main has returned, the way Wine's rare crash at exit ends a test: with
// status 139 as seen from outside (a real SIGSEGV on the host).
#pragma once
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
inline void CrashNow() { TerminateProcess(GetCurrentProcess(), 139); }
#else
#include <csignal>
inline void CrashNow() {
  signal(SIGSEGV, SIG_DFL);  // past the sanitizers' own handler
  raise(SIGSEGV);
}
#endif

inline const bool kCrashAtExitArmed = [] {
  const char* armed = getenv("KS_FIXTURE_CRASH_AT_EXIT");
  if (armed && strcmp(armed, "1") == 0) atexit(CrashNow);
  return true;
}();
