// Plain text (CF_TEXT) on the Windows clipboard. Answers false when the
// clipboard cannot be opened or the text cannot be put on it.
#pragma once
#include <cstddef>
#include <cstdint>

bool SetClipboardText(const char* text);  // never null

// The two clipboard steps that can fail without a cause a test can arrange:
// the block's allocation (GlobalAlloc) and the hand-over (SetClipboardData).
// Tests swap in their own; the swap returns the calls it replaced.
struct ClipboardCalls {
  void* (*alloc)(uint32_t flags, size_t bytes);
  void* (*setData)(uint32_t format, void* block);
};
ClipboardCalls SetClipboardCalls(const ClipboardCalls& calls);
