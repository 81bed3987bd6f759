// Array: one heap block holding a dimension count, the size of each dimension
// and then the elements, 1-based, every access tested against the bounds with
// the FaultPosition of its statement. Int32Array holds numbers; TextArray owns
// the text blocks it holds.
#pragma once
#include <cstdint>
#include <cstring>
#include <utility>

#include "runtime/fatal.h"
#include "runtime/memory.h"
#include "runtime/text.h"

namespace array_detail {
// Layout of a one-dimensional array: {dimension count, size, elements...}.
struct Header {
  int32_t dimensions;
  int32_t size;
};

template <typename E, bool OwnsTexts>
class Block {
 public:
  Block() = default;
  explicit Block(void* adopted) : block_(static_cast<Header*>(adopted)) {}
  Block(Block&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  Block& operator=(Block&& other) noexcept {
    if (this != &other) {
      Release();
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  ~Block() { Release(); }

  static Block Empty() { return Block(New(0)); }

  int32_t Count() const { return block_ ? block_->size : 0; }
  const void* Raw() const { return block_; }

  // n < 0 raises error 10 before anything changes.
  void Redefine(int32_t n, FaultPosition at) {
    if (n < 0) ReportRuntimeError(kErrorNegativeSize, at);
    Header* fresh = New(n);
    Release();
    block_ = fresh;
  }

  E& At(int32_t k, FaultPosition at) {
    if (k < 1) ReportRuntimeError(kErrorBelowOne, at);
    if (k > Count()) ReportRuntimeError(kErrorBeyondSize, at);
    return Elements()[k - 1];
  }

  // The caller has tested k; later elements move down in their order.
  E Take(int32_t k) {
    E* e = Elements();
    E taken = e[k - 1];
    memmove(e + k - 1, e + k, sizeof(E) * (block_->size - k));
    --block_->size;
    return taken;
  }

  void Append(E value) {
    int32_t n = Count() + 1;
    block_ = static_cast<Header*>(ReallocBlock(block_, Bytes(n)));
    block_->dimensions = 1;
    block_->size = n;
    Elements()[n - 1] = value;
  }

  E* Elements() const { return reinterpret_cast<E*>(block_ + 1); }

 private:
  static int32_t Bytes(int32_t n) { return static_cast<int32_t>(sizeof(Header) + sizeof(E) * n); }
  static Header* New(int32_t n) {
    auto* h = static_cast<Header*>(AllocBlock(Bytes(n)));
    h->dimensions = 1;
    h->size = n;
    return h;
  }
  void Release() {
    if (!block_) return;
    if constexpr (OwnsTexts) {
      for (int32_t i = 0; i < block_->size; ++i) FreeBlock(Elements()[i]);
    }
    FreeBlock(block_);
    block_ = nullptr;
  }

  Header* block_ = nullptr;
};
}  // namespace array_detail

class Int32Array {
  using Block = array_detail::Block<int32_t, false>;

 public:
  Int32Array() = default;
  static Int32Array Empty() { return Int32Array(Block::Empty()); }

  int32_t Count() const { return b_.Count(); }
  const void* Raw() const { return b_.Raw(); }
  void Redefine(int32_t n, FaultPosition at) { b_.Redefine(n, at); }
  int32_t& At(int32_t k, FaultPosition at) { return b_.At(k, at); }
  void RemoveAt(int32_t k) { b_.Take(k); }
  void Append(int32_t v) { b_.Append(v); }
  void Release() { b_ = Block(); }

 private:
  explicit Int32Array(Block b) : b_(std::move(b)) {}
  Block b_;
};

class TextArray {
  using Block = array_detail::Block<char*, true>;

 public:
  TextArray() = default;
  static TextArray Empty() { return TextArray(Block::Empty()); }

  int32_t Count() const { return b_.Count(); }
  const void* Raw() const { return b_.Raw(); }
  void Redefine(int32_t n, FaultPosition at) { b_.Redefine(n, at); }
  // The element stays owned by the array; a null element reads as empty.
  const char* At(int32_t k, FaultPosition at) { return b_.At(k, at); }
  void Append(const char* bytes) { b_.Append(ConcatTexts({bytes}).Detach()); }  // its own copy
  void Release() { b_ = Block(); }

 private:
  explicit TextArray(Block b) : b_(std::move(b)) {}
  Block b_;
};
