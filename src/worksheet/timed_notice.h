// The notice that closes itself: a message box through the declared
// MessageBoxTimeoutA, with the defaults of the program's notices (the
// information icon, the title "提示", 5,000 ms, no owner).
#pragma once
#include <cstdint>
#include <optional>

#include "runtime/text.h"

// An option omitted takes its default; a given 0 is a value like any other.
struct NoticeOptions {
  std::optional<int32_t> style = std::nullopt;      // omitted: the information icon, one OK button
  std::optional<const char*> title = std::nullopt;  // passed as it is, null too; omitted: the constant "提示"
  uintptr_t owner = 0;                              // passed as it is; omitted: no owner
  std::optional<int32_t> timeoutMs = std::nullopt;  // omitted: 5000
};

// The message passes as the caller's own bytes. Returns the box's answer minus 1.
int32_t ShowTimedNotice(const Text& message, const NoticeOptions& options = {});
