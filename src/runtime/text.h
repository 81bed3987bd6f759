// Text: the owner of one NUL-terminated GBK byte string. An owned text holds a
// block of AllocBlock and releases it; a constant text is a view that is never
// released; a null text reads as empty. Texts are moved, never copied.
#pragma once
#include <cstdint>
#include <initializer_list>

class Text {
 public:
  Text() noexcept = default;
  static Text Const(const char* bytes) noexcept { return Text(const_cast<char*>(bytes), false); }
  static Text Adopt(char* block) noexcept { return Text(block, true); }

  Text(Text&& other) noexcept : p_(other.p_), owned_(other.owned_) { other.p_ = nullptr; }
  Text& operator=(Text&& other) noexcept;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { Reset(); }

  void Reset() noexcept;    // release, become null
  char* Detach() noexcept;  // give the block away, become null

  bool IsNull() const noexcept { return p_ == nullptr; }
  bool IsConst() const noexcept { return p_ && !owned_; }
  const char* c_str() const noexcept { return p_ ? p_ : ""; }  // never null
  const char* get() const noexcept { return p_; }              // null for a null text
  char* data() noexcept { return owned_ ? p_ : nullptr; }      // writable bytes of an owned text
  int32_t Length() const noexcept;

 private:
  Text(char* p, bool owned) noexcept : p_(p), owned_(owned) {}
  char* p_ = nullptr;
  bool owned_ = false;
};

// A new text of the parts in order, each up to its first NUL; a null part is
// empty. The result is never null.
Text ConcatTexts(std::initializer_list<const char*> parts);
// A new text with the same bytes; a null text gives the constant empty text.
Text CopyText(const Text& text);
Text CopyText(const char* bytes);
// Signed decimal, no leading zeros or blanks.
Text ToText(int32_t value);
// count blanks (0x20) and the closing NUL, in one writable block.
Text MakeBlankText(int32_t count);

int32_t TextLength(const char* bytes);  // null counts as empty
