// The program's entry and start-up: the runtime, the globals and their release
// at exit, the fault handler, the main window and its message loop.
#pragma once
#include <cstdint>

int32_t ProgramEntry();  // returns once the message loop has ended; always 0
void InitGlobals();
void FreeGlobals();
int32_t RunInitStep();
int32_t StartUp();
void OnMainWindowCreated();
