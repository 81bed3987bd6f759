// Generation of one sheet in both orders, beside a floor measured in the same
// run: the 200 draws a sheet needs plus one copy of a sheet's 1,272 bytes.
// Prints each order's time as a multiple of the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "common/random.h"
#include "worksheet/order_array.h"
#include "worksheet/worksheet.h"

namespace {
constexpr int kSheetBytes = 1272;

void Floor(benchmark::State& state) {
  char from[kSheetBytes + 1] = {};
  char to[kSheetBytes + 1];
  for (auto _ : state) {
    int32_t sum = 0;
    for (int i = 0; i < 200; ++i) sum += RandomInRange(0, 5);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(from);
    memcpy(to, from, sizeof to);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }
}

void Generate(benchmark::State& state) {
  const SheetOrder order = SheetOrderFromMode(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    Text sheet = GenerateWorksheet(order);
    benchmark::DoNotOptimize(sheet.get());
  }
}

BENCHMARK(Floor)->MinTime(0.1)->Repetitions(3);
BENCHMARK(Generate)->Arg(0)->Arg(1)->MinTime(0.1)->Repetitions(3);

// Keeps the fastest repetition of each benchmark, the least disturbed figure.
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      double t = run.GetAdjustedRealTime();
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      auto [it, fresh] = fastest.emplace(name, t);
      if (!fresh && t < it->second) it->second = t;
    }
  }
  std::map<std::string, double> fastest;
};
}  // namespace

int main(int argc, char** argv) {
  OrderArray = Int32Array::Empty();
  benchmark::Initialize(&argc, argv);
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  OrderArray.Release();

  auto floor = reporter.fastest.find("Floor");
  if (floor == reporter.fastest.end() || floor->second <= 0) {
    fprintf(stderr, "the floor did not run\n");
    return 1;
  }
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  printf("note: an unoptimised or sanitized build; its ratios say little about the program\n");
#endif
  const struct {
    const char* name;
    const char* order;
  } modes[] = {{"Generate/0", "separate order"}, {"Generate/1", "mixed order"}};
  int shown = 0;
  for (const auto& mode : modes) {
    auto it = reporter.fastest.find(mode.name);
    if (it == reporter.fastest.end()) continue;
    printf("%s: %.1f x the floor (%s, target at most 20)\n", mode.name, it->second / floor->second,
           mode.order);
    ++shown;
  }
  return shown == 2 ? 0 : 1;
}
