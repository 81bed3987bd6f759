// Message boxes of the runtime. With no owner, a box whose style is not
// system-modal is made task-modal, so it disables the program's windows.
#pragma once
#include <cstdint>
#include <optional>

// An omitted owner, like a given 0, leaves the box without one.
int32_t ShowMessageBox(const char* text, int32_t style, const char* title,
                       std::optional<uintptr_t> owner = std::nullopt);
