// The battle's route hint at each of the player's lengths (10, 20, 50 moves) over seeded uniform
// random boards, one board after another on one thread: the groups its route removes against the
// board's limit, the median turns and moves of the route, and the time per board. The second
// argument is the hint's bounds: 1 for a board known while the turn's exchanges play (every board
// but a battle's first), 0 for a board waited on at once (the first). Up to ten moves every route
// is tried, whatever the bounds.
//
//   cmake --preset release && cmake --build --preset release -j --target hint_route_bench
//   taskset -c 2 ./build/release/hint_route_bench            # 10,000 boards
//   ./build/release/hint_route_bench --boards=500            # a quick look
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/hint_solver.hpp"
#include "battle/route_solver.hpp"
#include "random_boards.hpp"

namespace {

using bench_boards::Percentile;

int hintBoardCount = 10000;

void BM_HintRoute(benchmark::State& state) {
  const std::vector<BoardGrid> boards = bench_boards::RandomBoards(hintBoardCount);
  const int length = static_cast<int>(state.range(0));
  const RouteSolverOptions options = HintSolver::Options(length, state.range(1) != 0);
  for (auto _ : state) {
    std::vector<double> ms, turns, moves;
    double combos = 0, limits = 0, crossed = 0;
    std::int64_t states = 0;
    int atLimit = 0;
    for (const BoardGrid& g : boards) {
      const auto t0 = std::chrono::steady_clock::now();
      const RouteSolution s = SolveRoute(g, options);
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(s);
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      turns.push_back(s.turns);
      moves.push_back(static_cast<double>(s.route.moves.size()));
      combos += s.combos;
      limits += s.limit;
      crossed += s.crossed;
      states += s.statesVisited;
      atLimit += s.combos >= s.limit;
    }
    double mean = 0;
    for (const double t : ms) mean += t;
    const double n = static_cast<double>(boards.size());
    std::sort(ms.begin(), ms.end());
    std::sort(turns.begin(), turns.end());
    std::sort(moves.begin(), moves.end());
    state.counters["boards"] = n;
    state.counters["mean_combos"] = combos / n;
    state.counters["mean_limit"] = limits / n;
    state.counters["combos_of_limit_pct"] = 100.0 * combos / limits;
    state.counters["at_limit_pct"] = 100.0 * atLimit / n;
    state.counters["median_turns"] = Percentile(turns, 0.5);
    state.counters["p90_turns"] = Percentile(turns, 0.9);
    state.counters["median_moves"] = Percentile(moves, 0.5);
    state.counters["mean_crossed"] = crossed / n;
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["mean_ms"] = mean / n;
    state.counters["max_ms"] = ms.back();
    state.counters["states_per_board"] = static_cast<double>(states) / n;
  }
}
BENCHMARK(BM_HintRoute)
    ->Args({10, 1})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Args({50, 1})
    ->Args({50, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench_boards::RunWithBoardCount(argc, argv, hintBoardCount); }
