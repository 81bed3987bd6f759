#include "common/random.h"

#include "runtime/platform.h"

namespace {
thread_local uint32_t g_state = 1;
uint32_t g_offset = 0;  // one for the whole process
TickSource g_tickSource = nullptr;
NumberSource g_numberSource = nullptr;

int32_t NextNumber() {
  if (g_numberSource) return g_numberSource();
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int32_t>((g_state >> 16) & 0x7FFF);
}
}  // namespace

void SeedRandom(int32_t seed, bool seedGiven) {
  if (seedGiven) {
    g_state = static_cast<uint32_t>(seed);
    return;
  }
  uint32_t t = g_tickSource ? g_tickSource() : PlatformTickCount();
  uint32_t seeded = t + g_offset;
  g_state = seeded;
  g_offset += 100 + seeded % 256;
}

int32_t RandomInRange(int32_t lo, bool loGiven, int32_t hi, bool hiGiven) {
  int32_t low = loGiven ? lo : 0;
  int32_t high = hiGiven ? hi : 2147483647;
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
uint32_t RandomStateForTesting() { return g_state; }
uint32_t RandomOffsetForTesting() { return g_offset; }
