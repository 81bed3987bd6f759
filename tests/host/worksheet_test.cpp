#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/random.h"
#include "order_fixture.h"
#include "sheet_shape.h"
#include "worksheet/order_array.h"
#include "worksheet/worksheet.h"

namespace {
using harness::kSheetHeader;
using harness::SheetFault;

constexpr FaultPosition kRead{0x04F00003, 0x10};

// By a raw mode, so the tests hold the rule: 0 separate, any other mixed.
std::string Generate(int32_t mode) {
  Text sheet = GenerateWorksheet(SheetOrderFromMode(mode));
  return std::string(sheet.c_str(), sheet.Length());
}

// The 22 lines, each with its CR LF; whatever follows the last CR LF last.
std::vector<std::string> Lines(const std::string& sheet) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = sheet.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(sheet.substr(from, at + 2 - from));
  if (from < sheet.size()) lines.push_back(sheet.substr(from));
  return lines;
}

// The 100 problems in sheet order, without their tails.
std::vector<std::string> Problems(const std::string& sheet) {
  std::vector<std::string> problems;
  for (const std::string& line : Lines(sheet)) {
    if (line == kSheetHeader) continue;
    for (size_t c = 0; c + 11 <= line.size(); c += 11) problems.push_back(line.substr(c, 3));
  }
  return problems;
}

// A replayed generator: number i of the sequence comes from g_pattern(i).
int32_t (*g_pattern)(int) = nullptr;
int g_taken = 0;
int32_t Replayed() { return g_pattern(g_taken++); }
void Replay(int32_t (*pattern)(int)) {
  g_pattern = pattern;
  g_taken = 0;
  SetNumberSourceForTesting(Replayed);
}
int32_t Varied(int i) { return (i * 7919 + i / 6) % 32768; }
int32_t VariedThenZeros(int i) { return i < 200 ? Varied(i) : 0; }

int g_takenAtSeed = -1;
int g_seedings = 0;
uint32_t RecordSeeding() {
  g_takenAtSeed = g_taken;
  ++g_seedings;
  return 1000;
}

struct WorksheetTest : WithFreshOrder {};
}  // namespace

TEST_F(WorksheetTest, LayoutIsTheSameInBothModes) {
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(
        SheetFault(Generate(mode), mode == 0 ? harness::SheetOrder::Separate : harness::SheetOrder::Mixed),
        "");
  }
}

TEST_F(WorksheetTest, DrawsBecomeCellsByTheAdditionAndSubtractionRules) {
  struct Case {
    int cell;  // 1 to 50 additions, 51 to 100 subtractions
    int32_t a, b;
    const char* problem;
  } cases[] = {
      {1, 4, 3, "4+1"},  {2, 5, 1, "5+0"},  {3, 0, 5, "0+5"},  {4, 2, 2, "2+2"},
      {5, 5, 5, "5+0"},  {51, 0, 3, "5-3"}, {52, 0, 5, "5-5"}, {53, 2, 4, "4-2"},
      {54, 3, 3, "3-3"}, {55, 1, 0, "1-0"}, {56, 0, 0, "5-0"},
  };
  static int32_t draws[200];
  for (int32_t& d : draws) d = 0;
  for (const Case& c : cases) {
    draws[2 * (c.cell - 1)] = c.a;
    draws[2 * (c.cell - 1) + 1] = c.b;
  }
  Replay([](int i) { return i < 200 ? draws[i] : 0; });
  std::vector<std::string> problems = Problems(Generate(0));
  EXPECT_EQ(g_taken, 200);
  ASSERT_EQ(problems.size(), 100u);
  for (const Case& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.cell));
    EXPECT_EQ(problems[c.cell - 1], c.problem);
  }
}

TEST_F(WorksheetTest, MixedModeDealsTheSameCellsInTheDrawnOrderAfterAllDraws) {
  Replay(Varied);
  std::string separate = Generate(0);
  EXPECT_EQ(g_taken, 200);
  std::vector<std::string> cells = Problems(separate);

  SetTickSourceForTesting(RecordSeeding);
  Replay(Varied);
  std::string mixed = Generate(1);
  EXPECT_EQ(g_seedings, 1);
  EXPECT_EQ(g_takenAtSeed, 200) << "the order is drawn after the 200 problem draws";
  EXPECT_EQ(g_taken, 299);
  std::vector<std::string> dealt = Problems(mixed);
  ASSERT_EQ(OrderArray.Count(), 100);
  ASSERT_EQ(dealt.size(), 100u);
  for (int32_t k = 1; k <= 100; ++k)
    EXPECT_EQ(dealt[k - 1], cells[OrderArray.At(k, kRead) - 1]) << "cell " << k;
  EXPECT_NE(mixed, separate);

  for (int32_t mode : {-1, 2, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(mode);
    Replay(Varied);
    EXPECT_EQ(Generate(mode), mixed);
  }

  Replay(VariedThenZeros);  // the order 1, 2, ..., 100
  EXPECT_EQ(Generate(1), separate);
}

TEST_F(WorksheetTest, SeparateModeNeitherSeedsNorTouchesTheOrder) {
  SetTickSourceForTesting(RecordSeeding);
  g_seedings = 0;
  Replay(Varied);
  Generate(1);
  std::vector<int32_t> order;
  for (int32_t k = 1; k <= OrderArray.Count(); ++k) order.push_back(OrderArray.At(k, kRead));
  const void* block = OrderArray.Raw();
  int seedings = g_seedings;
  Generate(0);
  EXPECT_EQ(g_seedings, seedings);
  EXPECT_EQ(OrderArray.Raw(), block);
  for (int32_t k = 1; k <= OrderArray.Count(); ++k) EXPECT_EQ(OrderArray.At(k, kRead), order[k - 1]);
}

TEST_F(WorksheetTest, ManySheetsHoldOnlyAndAllTheProblemsWithinFive) {
  SeedRandom(20240901);
  std::set<std::string> additions, subtractions;
  for (int sheet = 0; sheet < 200; ++sheet) {
    const std::string text = Generate(sheet % 2);
    ASSERT_EQ(SheetFault(text, sheet % 2 ? harness::SheetOrder::Mixed : harness::SheetOrder::Separate), "")
        << "sheet " << sheet;
    for (const std::string& p : Problems(text)) (p[1] == '+' ? additions : subtractions).insert(p);
  }
  EXPECT_EQ(additions.size(), 21u);
  EXPECT_EQ(subtractions.size(), 20u);
}
