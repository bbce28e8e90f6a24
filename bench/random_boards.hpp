#pragma once
// The benchmarks' boards and figures: seeded uniform random 6 x 5 boards, the same on every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/board_grid.hpp"
#include "platform/core/random.hpp"

namespace bench_boards {

constexpr std::uint64_t kSeed = 20240601;

inline std::vector<BoardGrid> RandomBoards(int n) {
  eng::Random rng(kSeed);
  std::vector<BoardGrid> boards;
  boards.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    BoardGrid g(6, 5);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) g.Set({x, y}, static_cast<PieceKind>(rng.Range(0, kPieceKindCount)));
    boards.push_back(std::move(g));
  }
  return boards;
}

// Of sorted figures.
inline double Percentile(const std::vector<double>& sorted, double p) {
  const std::size_t i =
      std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())));
  return sorted[i];
}

// The benchmarks' main: --boards=N (how many boards, into `boards`) before the library's own flags.
inline int RunWithBoardCount(int argc, char** argv, int& boards) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--boards=", 9) == 0)
      boards = std::max(1, std::atoi(argv[i] + 9));
    else
      rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_boards
