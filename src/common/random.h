// The random commands: a linear congruential generator per thread (state 1
// until seeded), numbers 0 to 32,767, seeded from the tick count plus a running
// offset so that two seedings within one tick still differ.
#pragma once
#include <cstdint>
#include <optional>

// A given seed becomes the state; none seeds from the tick count plus the offset.
void SeedRandom(std::optional<int32_t> seed = std::nullopt);
// An omitted lo counts as 0, an omitted hi as 2147483647.
int32_t RandomInRange(std::optional<int32_t> lo, std::optional<int32_t> hi);

// Seams for tests: a tick count of their own, and a replayed number sequence
// in place of the generator (null restores the real one).
using TickSource = uint32_t (*)();
using NumberSource = int32_t (*)();
void SetTickSourceForTesting(TickSource source);
void SetNumberSourceForTesting(NumberSource source);
uint32_t RandomStateForTesting();
uint32_t RandomOffsetForTesting();
