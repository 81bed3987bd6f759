// Text replacement over GBK texts: occurrences are looked for only where a
// character begins, never overlap, and are replaced from left to right.
#pragma once
#include <cstdint>

#include "runtime/text.h"

// A new text (null when empty). start: 1-based byte where the search begins
// (omitted: the first); count: at most that many replacements (omitted: all).
// Without case-sensitive, ASCII letters match either case; double-byte
// characters always match exactly.
Text ReplaceText(const char* text, const char* find, const char* replacement, int32_t start, bool startGiven,
                 int32_t count, bool countGiven, bool caseSensitive);
