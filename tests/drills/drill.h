// ks_drill.exe: a test-only program that links the real libraries and raises
// the one fault named on its command line, so that each fatal path shows its
// real box and ends with its real exit code. Each area adds its drills in a
// file of its own, <area>_drills.cpp in this folder, with KS_DRILL.
//   ks_drill.exe NAME [MARKER]   runs drill NAME; with MARKER, an exit clean-up
//                                registered first writes that file when it runs
//   ks_drill.exe --help [FILE]   lists the drills, one "name<TAB>summary" a line,
//                                into FILE, or else on stdout and in a box
#pragma once

using DrillRoutine = void (*)();

// Exit codes of the drill program itself (a drill's own fault ends with -1).
constexpr int kDrillUnknown = 2;   // no drill of that name, or none named
constexpr int kDrillReturned = 3;  // the drill came back instead of ending the process

bool RegisterDrill(const char* name, const char* summary, DrillRoutine routine);

// A visible top-level window of class "KsDrillWindow", for a test to see whether
// a box disables the windows of the process.
void ShowDrillWindow();

// KS_DRILL(name, "summary") { body }: the name is the command-line name; a name
// used twice fails at link time.
#define KS_DRILL(name, summary)                                   \
  void KsDrill_##name();                                          \
  [[maybe_unused]] static const bool ks_drill_registered_##name = \
      RegisterDrill(#name, summary, KsDrill_##name);              \
  void KsDrill_##name()
