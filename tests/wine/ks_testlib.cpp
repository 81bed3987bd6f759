#include "ks_testlib.h"

#include <cstring>

namespace {
NoticeCall g_notice;
uint32_t g_answer = 1;

void CopyBytes(char* out, size_t size, const char* text) {
  if (!text) {
    out[0] = '\0';
    return;
  }
  strncpy(out, text, size - 1);
  out[size - 1] = '\0';
}
}  // namespace

extern "C" {
uint32_t __stdcall KsTakesTwo(uint32_t a, uint32_t b) { return a * 10 + b; }
uint32_t __stdcall KsTakesNone() { return 42; }

uint32_t __stdcall MessageBoxTimeoutA(uint32_t owner, const char* text, const char* title, uint32_t style,
                                      uint32_t language, uint32_t timeoutMs) {
  ++g_notice.calls;
  g_notice.owner = owner;
  g_notice.text = text;
  g_notice.title = title;
  g_notice.style = style;
  g_notice.language = language;
  g_notice.timeoutMs = timeoutMs;
  CopyBytes(g_notice.textBytes, sizeof g_notice.textBytes, text);
  CopyBytes(g_notice.titleBytes, sizeof g_notice.titleBytes, title);
  return g_answer;
}

const NoticeCall* __stdcall KsLastNotice() { return &g_notice; }
void __stdcall KsSetNoticeAnswer(uint32_t answer) {
  g_answer = answer;
  g_notice = NoticeCall{};
}
}
