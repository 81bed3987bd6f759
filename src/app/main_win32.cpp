#include <windows.h>

#include "app/program_entry.h"
#include "runtime/exit.h"
#include "runtime/window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ProgramEntry();
  ExitProgram(QuitExitCode());
}
