#pragma once
// The benchmarks' boards and figures: seeded uniform random 6 x 5 boards, the same on every run.
#include <algorithm>
#include <cstdint>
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

}  // namespace bench_boards
