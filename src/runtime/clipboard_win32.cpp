#include "runtime/clipboard.h"

#include <windows.h>

#include <cstring>

#include "runtime/text.h"

namespace {
void* AllocGlobal(uint32_t flags, size_t bytes) { return GlobalAlloc(flags, bytes); }
void* SetData(uint32_t format, void* block) { return SetClipboardData(format, block); }
ClipboardCalls g_calls{AllocGlobal, SetData};

// A global block that is freed unless it was handed to the clipboard.
class GlobalBlock {
 public:
  explicit GlobalBlock(HGLOBAL block) : block_(block) {}
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  ~GlobalBlock() {
    if (block_) GlobalFree(block_);
  }
  HGLOBAL get() const { return block_; }
  void Detach() { block_ = nullptr; }

 private:
  HGLOBAL block_;
};

class OpenedClipboard {
 public:
  OpenedClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  bool open() const { return open_; }

 private:
  bool open_;
};
}  // namespace

bool SetClipboardText(const char* text) {
  // The block is made and filled before the clipboard is emptied, so that a
  // failed allocation leaves the user's clipboard as it was.
  size_t size = static_cast<size_t>(TextLength(text)) + 1;
  GlobalBlock block(static_cast<HGLOBAL>(g_calls.alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)));
  if (!block.get()) return false;
  void* bytes = GlobalLock(block.get());
  if (!bytes) return false;
  memcpy(bytes, text, size);
  GlobalUnlock(block.get());

  OpenedClipboard clipboard;
  if (!clipboard.open()) return false;
  EmptyClipboard();
  // The clipboard owns the block only once it has taken it; a refused block is
  // ours to free, and the copy is not reported as done.
  if (!g_calls.setData(CF_TEXT, block.get())) return false;
  block.Detach();
  return true;
}

ClipboardCalls SetClipboardCalls(const ClipboardCalls& calls) {
  ClipboardCalls previous = g_calls;
  g_calls = calls;
  return previous;
}
