#include "common/random.h"

#include "runtime/platform.h"

namespace {
// The state lives in a word per thread, kept xor 1 so that a thread's
// untouched word (0) reads as state 1.
uint32_t State() { return PlatformThreadWord() ^ 1u; }
void SetState(uint32_t state) { PlatformSetThreadWord(state ^ 1u); }

uint32_t g_offset = 0;  // one for the whole process
TickSource g_tickSource = nullptr;
NumberSource g_numberSource = nullptr;

int32_t NextNumber() {
  if (g_numberSource) return g_numberSource();
  uint32_t state = State() * 214013u + 2531011u;
  SetState(state);
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}
}  // namespace

void SeedRandom(std::optional<int32_t> seed) {
  if (seed) {
    SetState(static_cast<uint32_t>(*seed));
    return;
  }
  uint32_t t = g_tickSource ? g_tickSource() : PlatformTickCount();
  uint32_t seeded = t + g_offset;
  SetState(seeded);
  g_offset += 100 + seeded % 256;
}

int32_t RandomInRange(std::optional<int32_t> lo, std::optional<int32_t> hi) {
  int32_t low = lo.value_or(0);
  int32_t high = hi.value_or(2147483647);
  if (low < 0) low = 0;
  if (high < 0) high = 0;
  if (low > high) {
    int32_t t = low;
    low = high;
    high = t;
  }
  if (low == high) return low;
  int32_t span = high - low;  // both are non-negative, so no overflow
  if (span > 2147483646) span = 2147483646;
  return low + NextNumber() % (span + 1);
}

void SetTickSourceForTesting(TickSource source) { g_tickSource = source; }
void SetNumberSourceForTesting(NumberSource source) { g_numberSource = source; }
uint32_t RandomStateForTesting() { return State(); }
uint32_t RandomOffsetForTesting() { return g_offset; }
