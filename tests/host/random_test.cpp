#include <algorithm>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "common/random.h"

namespace {
uint32_t g_tick = 0;
uint32_t Tick() { return g_tick; }

struct RandomTest : testing::Test {
  void TearDown() override {
    SetTickSourceForTesting(nullptr);
    SetNumberSourceForTesting(nullptr);
  }
};
}  // namespace

TEST_F(RandomTest, GeneratorGivesBits16To30OfTheLcgState) {
  SeedRandom(1);
  // state 1: the well-known sequence of this generator.
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
  for (int32_t x : expected) EXPECT_EQ(RandomInRange(0, 32767), x);
}

TEST_F(RandomTest, AThreadThatNeverSeededStartsFromStateOne) {
  uint32_t state = 0;
  std::thread([&] { state = RandomStateForTesting(); }).join();
  EXPECT_EQ(state, 1u);
}

TEST_F(RandomTest, RangeRules) {
  struct Case {
    const char* what;
    std::optional<int32_t> lo, hi;
    int32_t x;         // the generator's next number
    int32_t expected;  // -1: equal bounds, no number taken
  } cases[] = {
      {"0..5", 0, 5, 13, 1},
      {"1..m", 1, 100, 32767, 68},
      {"reversed bounds are swapped", 5, 0, 13, 1},
      {"negative bound counts as 0", -7, 3, 9, 1},
      {"omitted lo is 0", std::nullopt, 9, 25, 5},
      {"omitted hi is INT_MAX, only the lowest 32768 values", 10, std::nullopt, 32767, 32777},
      {"equal bounds take no number", 1, 1, 0, -1},
      {"both negative: 0, 0", -3, -9, 0, -1},
  };
  static int32_t next = 0;
  static int taken = 0;
  SetNumberSourceForTesting([] {
    ++taken;
    return next;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    next = c.x;
    taken = 0;
    int32_t r = RandomInRange(c.lo, c.hi);
    if (c.expected < 0) {
      EXPECT_EQ(taken, 0);
      EXPECT_EQ(r, std::max(c.lo.value_or(0), 0));
    } else {
      EXPECT_EQ(taken, 1);
      EXPECT_EQ(r, c.expected);
    }
  }
}

TEST_F(RandomTest, SeedFromTheTickCountAddsAndAdvancesTheRunningOffset) {
  // Seedings in a row. Each tick is shifted back by the offset the process
  // started this test with, so the rows read as from offset 0 whatever ran before.
  struct Case {
    const char* what;
    uint32_t tick;
    uint32_t state;   // tick + offset
    uint32_t offset;  // afterwards: offset + 100 + state % 256
  } cases[] = {
      {"first seeding", 5000, 5000, 236},
      {"the same tick: a different seed all the same", 5000, 5236, 452},
      {"tick + offset wraps at 32 bits", 0xFFFFFF00u, 196, 748},
  };
  const uint32_t start = RandomOffsetForTesting();
  SetTickSourceForTesting(Tick);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_tick = c.tick - start;
    SeedRandom();
    EXPECT_EQ(RandomStateForTesting(), c.state);
    EXPECT_EQ(RandomOffsetForTesting() - start, c.offset);
  }
}

TEST_F(RandomTest, GivenSeedBecomesTheStateAndLeavesTheOffsetAlone) {
  uint32_t c = RandomOffsetForTesting();
  SeedRandom(-2);
  EXPECT_EQ(RandomStateForTesting(), 0xFFFFFFFEu);
  EXPECT_EQ(RandomOffsetForTesting(), c);
}
