// Message boxes of the runtime. With no owner, a box whose style is not
// system-modal is made task-modal, so it disables the program's windows.
#pragma once
#include <cstdint>

int32_t ShowMessageBox(const char* text, int32_t style, const char* title, uintptr_t owner, bool ownerGiven);
