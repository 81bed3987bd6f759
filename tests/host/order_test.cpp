#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/fault_positions.h"
#include "common/random.h"
#include "fault_capture.h"
#include "order_fixture.h"
#include "worksheet/draw_permutation.h"
#include "worksheet/order_array.h"

namespace {
constexpr FaultPosition kRead{0x04F00002, 0x10};

std::vector<int32_t> Order() {
  std::vector<int32_t> order;
  for (int32_t k = 1; k <= OrderArray.Count(); ++k) order.push_back(OrderArray.At(k, kRead));
  return order;
}

std::vector<int32_t> Ascending(int32_t n) {
  std::vector<int32_t> v(n);
  std::iota(v.begin(), v.end(), 1);
  return v;
}

uint32_t Lcg(uint32_t state, int steps) {
  while (steps-- > 0) state = state * 214013u + 2531011u;
  return state;
}

// The seeding of the draw then lands the generator on g_seed.
uint32_t g_seed = 0;
uint32_t TickForSeed() { return g_seed - RandomOffsetForTesting(); }

uint32_t g_tick = 0;
uint32_t FixedTick() { return g_tick; }

int g_taken = 0;
int32_t g_number = 0;
int32_t CountedNumber() {
  ++g_taken;
  return g_number;
}

struct OrderTest : WithFreshOrder {};
}  // namespace

TEST_F(OrderTest, GeneratorAtStateOneGivesTheKnownOrders) {
  SetTickSourceForTesting(TickForSeed);
  g_seed = 1;
  DrawPermutation(100);
  std::vector<int32_t> order = Order();
  ASSERT_EQ(order.size(), 100u);
  EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 5),
            (std::vector<int32_t>{42, 55, 65, 20, 70}));
  EXPECT_EQ(std::vector<int32_t>(order.end() - 5, order.end()), (std::vector<int32_t>{56, 50, 9, 69, 13}));
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, Ascending(100));

  DrawPermutation(3);
  EXPECT_EQ(Order(), (std::vector<int32_t>{3, 2, 1}));
  DrawPermutation(2);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1}));
}

TEST_F(OrderTest, DrawsPickPositionsInTheAscendingPoolOfWhatIsLeft) {
  SetNumberSourceForTesting(CountedNumber);
  struct Case {
    const char* what;
    int32_t n;
    int32_t x;  // every number the generator gives
    std::vector<int32_t> order;
    int taken;
  } cases[] = {
      {"zeros: always the smallest left", 100, 0, Ascending(100), 99},
      {"zeros, n = 5", 5, 0, {1, 2, 3, 4, 5}, 4},
      {"n = 2, even x", 2, 32766, {1, 2}, 1},
      {"n = 2, odd x", 2, 32767, {2, 1}, 1},
      {"x = 1: the second smallest while two or more are left", 4, 1, {2, 3, 4, 1}, 3},
      {"n = 1: no number taken", 1, 7, {1}, 0},
      {"n = 0: no number taken", 0, 7, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_number = c.x;
    g_taken = 0;
    uint32_t offset = RandomOffsetForTesting();
    DrawPermutation(c.n);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(g_taken, c.taken);
    EXPECT_NE(RandomOffsetForTesting(), offset) << "every call seeds afresh, n = 0 too";
  }
}

TEST_F(OrderTest, EmptyOrderIsOneDimensionOfSizeZero) {
  DrawPermutation(3);
  DrawPermutation(0);
  const int32_t* words = static_cast<const int32_t*>(OrderArray.Raw());
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(words[1], 0);
}

TEST_F(OrderTest, TakesExactlyNMinusOneNumbersAfterTheSeed) {
  SetTickSourceForTesting(TickForSeed);
  g_seed = 0xC0FFEE;
  for (int32_t n : {0, 1, 2, 3, 100}) {
    SCOPED_TRACE(n);
    SeedRandom(99);
    RandomInRange(0, 5);  // draws before the call do not count
    DrawPermutation(n);
    EXPECT_EQ(RandomStateForTesting(), Lcg(g_seed, std::max(n - 1, 0)));
  }
}

TEST_F(OrderTest, OrderDependsOnTheSeedAloneNotOnEarlierDraws) {
  SetTickSourceForTesting(TickForSeed);
  g_seed = 777;
  SeedRandom(5);
  DrawPermutation(100);
  std::vector<int32_t> first = Order();
  SeedRandom(123456);
  for (int i = 0; i < 200; ++i) RandomInRange(0, 5);
  DrawPermutation(100);
  EXPECT_EQ(Order(), first);
}

TEST_F(OrderTest, TwoCallsWithinOneTickStartFromDifferentSeeds) {
  SetTickSourceForTesting(FixedTick);
  g_tick = 86400000;
  uint32_t c = RandomOffsetForTesting();
  DrawPermutation(100);
  std::vector<int32_t> first = Order();
  EXPECT_EQ(RandomStateForTesting(), Lcg(g_tick + c, 99));
  uint32_t grown = RandomOffsetForTesting() - c;
  EXPECT_GE(grown, 100u);
  EXPECT_LE(grown, 355u);

  uint32_t c2 = RandomOffsetForTesting();
  DrawPermutation(100);
  EXPECT_EQ(RandomStateForTesting(), Lcg(g_tick + c2, 99));
  EXPECT_NE(Order(), first);
  std::vector<int32_t> second = Order();
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, Ascending(100));
}

#if KS_HOST_DEATH_TESTS
uint32_t g_stateBefore = 0;
uint32_t g_offsetBefore = 0;

TEST_F(OrderTest, NegativeSizeRaisesError10BeforeAnythingChanges) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto raise = [] {
    SetFaultHandler([](int32_t code, const Text& text) -> int32_t {
      std::string order;
      for (int32_t v : Order()) order += std::to_string(v) + ",";
      fprintf(stderr, "code=%d text=%s; order=%s seeded=%d;\n", static_cast<int>(code),
              Hex(text.c_str()).c_str(), order.c_str(),
              RandomStateForTesting() != g_stateBefore || RandomOffsetForTesting() != g_offsetBefore);
      return 1;
    });
    SetTickSourceForTesting(TickForSeed);
    g_seed = 1;
    DrawPermutation(3);  // 3, 2, 1
    g_stateBefore = RandomStateForTesting();
    g_offsetBefore = RandomOffsetForTesting();
    DrawPermutation(-1);
  };
  const std::string text = std::string("“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零") +
                           "\r\n" + std::to_string(pos::kRedefineOrder.routine) + ", " +
                           std::to_string(pos::kRedefineOrder.offset) + "\r\n";
  EXPECT_EXIT(raise(), testing::ExitedWithCode(255), FaultPattern(10, text) + " order=3,2,1, seeded=0;");
}
#endif
