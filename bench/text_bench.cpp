// Laying out long texts: breaking a label's text into lines grows with its length (a name of
// 20,000 characters is broken in about ten times the time of one of 2,000).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/draw/line_break.hpp"

namespace {

// The estimate of the game's text fitting: full-width characters a hair over one em.
float MeasureAt48(std::string_view s) {
  float ems = 0;
  for (unsigned char b : s) ems += b < 0x80 ? 0.6f : (b & 0xC0) != 0x80 ? 1.08f : 0.0f;
  return ems * 48;
}

void BM_BreakLongName(benchmark::State& state) {
  std::string name;
  for (int64_t i = 0; i < state.range(0); ++i) name += i % 7 ? "あ" : "ア";
  for (auto _ : state) benchmark::DoNotOptimize(eng::BreakLines(name, 480, MeasureAt48));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BreakLongName)->Arg(2000)->Arg(20000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
