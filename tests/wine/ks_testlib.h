// The test library: functions of known argument counts for the declared
// function tests, and a stand-in MessageBoxTimeoutA that keeps what it got.
#pragma once
#include <cstdint>

struct NoticeCall {
  int32_t calls;
  uint32_t owner;
  const char* text;  // the caller's pointers, as passed
  const char* title;
  uint32_t style;
  uint32_t language;
  uint32_t timeoutMs;
  char textBytes[256];  // what they pointed at during the call
  char titleBytes[64];
};

// Exported by name and by ordinal (see ks_testlib.def).
constexpr int kTakesTwoOrdinal = 5;   // KsTakesTwo(a, b) = a * 10 + b
constexpr int kTakesNoneOrdinal = 6;  // KsTakesNone() = 42
using LastNoticeFn = const NoticeCall*(__stdcall*)();
using SetNoticeAnswerFn = void(__stdcall*)(uint32_t answer);  // also clears the record
