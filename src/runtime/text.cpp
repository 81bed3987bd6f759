#include "runtime/text.h"

#include <cstdio>
#include <cstring>

#include "runtime/memory.h"

Text& Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    Reset();
    p_ = other.p_;
    owned_ = other.owned_;
    other.p_ = nullptr;
  }
  return *this;
}

void Text::Reset() noexcept {
  if (owned_) FreeBlock(p_);
  p_ = nullptr;
  owned_ = false;
}

char* Text::Detach() noexcept {
  char* p = p_;
  p_ = nullptr;
  owned_ = false;
  return p;
}

int32_t Text::Length() const noexcept { return TextLength(p_); }

int32_t TextLength(const char* bytes) { return bytes ? static_cast<int32_t>(strlen(bytes)) : 0; }

Text ConcatTexts(std::initializer_list<const char*> parts) {
  int32_t total = 0;
  for (const char* part : parts) total += TextLength(part);
  char* block = static_cast<char*>(AllocBlock(total + 1));
  char* at = block;
  for (const char* part : parts) {
    int32_t n = TextLength(part);
    if (n) memcpy(at, part, n);
    at += n;
  }
  *at = '\0';
  return Text::Adopt(block);
}

Text CopyText(const char* bytes) {
  if (!bytes) return Text::Const("");
  int32_t n = TextLength(bytes);
  char* block = static_cast<char*>(AllocBlock(n + 1));
  memcpy(block, bytes, n + 1);
  return Text::Adopt(block);
}

Text CopyText(const Text& text) { return CopyText(text.get()); }

Text ToText(int32_t value) {
  char digits[16];
  snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  return CopyText(digits);
}

Text MakeBlankText(int32_t count) {
  if (count < 0) count = 0;
  char* block = static_cast<char*>(AllocBlock(count + 1));
  memset(block, ' ', count);
  block[count] = '\0';
  return Text::Adopt(block);
}
