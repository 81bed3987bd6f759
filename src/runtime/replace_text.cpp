#include "runtime/replace_text.h"

#include <cstring>

#include "runtime/memory.h"

namespace {
bool IsLeadByte(unsigned char c) { return c >= 0x80; }

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Whether find stands at `at`, compared character by character so that a
// trail byte is never folded as if it were a letter.
bool MatchesAt(const unsigned char* at, const unsigned char* find, int32_t findLength, bool caseSensitive) {
  if (caseSensitive) return memcmp(at, find, findLength) == 0;
  for (int32_t j = 0; j < findLength;) {
    if (IsLeadByte(find[j]) && j + 1 < findLength) {
      if (at[j] != find[j] || at[j + 1] != find[j + 1]) return false;
      j += 2;
    } else {
      if (Fold(at[j]) != Fold(find[j])) return false;
      j += 1;
    }
  }
  return true;
}

// One pass over the text; with out null it only measures the result.
int32_t Scan(const unsigned char* text, int32_t length, const char* find, int32_t findLength,
             const char* replacement, int32_t replacementLength, int32_t from, int32_t limit,
             bool caseSensitive, char* out) {
  int32_t written = 0;
  auto put = [&](const void* bytes, int32_t n) {
    if (out) memcpy(out + written, bytes, n);
    written += n;
  };
  put(text, from);
  int32_t i = from;
  int32_t done = 0;
  while (i < length) {
    if (length - i < findLength || done == limit) break;
    if (MatchesAt(text + i, reinterpret_cast<const unsigned char*>(find), findLength, caseSensitive)) {
      put(replacement, replacementLength);
      i += findLength;
      ++done;
      continue;
    }
    int32_t step = IsLeadByte(text[i]) && i + 1 < length ? 2 : 1;
    put(text + i, step);
    i += step;
  }
  put(text + i, length - i);
  return written;
}
}  // namespace

Text ReplaceText(const char* text, const char* find, const char* replacement, const ReplaceOptions& options) {
  int32_t length = TextLength(text);
  int32_t findLength = TextLength(find);
  if (length == 0) return Text();
  if (findLength == 0) return CopyText(text);

  int32_t from = options.start && *options.start > 1 ? *options.start - 1 : 0;
  if (from > length) from = length;
  int32_t limit = options.count ? (*options.count < 0 ? 0 : *options.count) : -1;
  const bool caseSensitive = options.caseSensitive;
  int32_t replacementLength = TextLength(replacement);
  auto bytes = reinterpret_cast<const unsigned char*>(text);

  int32_t size = Scan(bytes, length, find, findLength, replacement, replacementLength, from, limit,
                      caseSensitive, nullptr);
  if (size == 0) return Text();
  char* block = static_cast<char*>(AllocBlock(size + 1));
  Scan(bytes, length, find, findLength, replacement, replacementLength, from, limit, caseSensitive, block);
  block[size] = '\0';
  return Text::Adopt(block);
}
