// Text replacement over GBK texts: occurrences are looked for only where a
// character begins, never overlap, and are replaced from left to right.
#pragma once
#include <cstdint>
#include <optional>

#include "runtime/text.h"

struct ReplaceOptions {
  std::optional<int32_t> start = std::nullopt;  // 1-based byte where the search begins; omitted: the first
  std::optional<int32_t> count = std::nullopt;  // at most that many replacements; omitted: all
  // Without it, ASCII letters match either case; double-byte characters always match exactly.
  bool caseSensitive = false;
};

// A new text (null when empty).
Text ReplaceText(const char* text, const char* find, const char* replacement,
                 const ReplaceOptions& options = {});
