// The random commands: a linear congruential generator per thread (state 1
// until seeded), numbers 0 to 32,767, seeded from the tick count plus a running
// offset so that two seedings within one tick still differ.
#pragma once
#include <cstdint>

void SeedRandom(int32_t seed, bool seedGiven);
int32_t RandomInRange(int32_t lo, bool loGiven, int32_t hi, bool hiGiven);
inline int32_t RandomInRange(int32_t lo, int32_t hi) { return RandomInRange(lo, true, hi, true); }

// Seams for tests: a tick count of their own, and a replayed number sequence
// in place of the generator (null restores the real one).
using TickSource = uint32_t (*)();
using NumberSource = int32_t (*)();
void SetTickSourceForTesting(TickSource source);
void SetNumberSourceForTesting(NumberSource source);
uint32_t RandomStateForTesting();
uint32_t RandomOffsetForTesting();
