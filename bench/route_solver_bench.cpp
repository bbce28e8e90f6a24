// The route solver over seeded uniform random boards, one board after another on one thread: the
// time per board (median, 99th percentile, mean, slowest), the share of boards whose route reaches
// the combo limit, and the boards that miss it.
//
//   cmake --preset release && cmake --build --preset release -j --target route_solver_bench
//   taskset -c 2 ./build/release/route_solver_bench            # 10,000 boards
//   ./build/release/route_solver_bench --boards=500            # a quick look
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/hint_solver.hpp"
#include "battle/route_solver.hpp"
#include "random_boards.hpp"

namespace {

using bench_boards::Percentile;
using bench_boards::RandomBoards;

int boardCount = 10000;

void BM_RandomBoards(benchmark::State& state) {
  const std::vector<BoardGrid> boards = RandomBoards(boardCount);
  for (auto _ : state) {
    std::vector<double> ms;
    ms.reserve(boards.size());
    std::vector<std::string> missed;
    int atLimit = 0;
    double combos = 0;
    double limits = 0;
    std::int64_t states = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const RouteSolution s = SolveRoute(boards[i]);
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(s);
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      combos += s.combos;
      limits += s.limit;
      states += s.statesVisited;
      if (s.combos >= s.limit)
        ++atLimit;
      else
        missed.push_back("board " + std::to_string(i) + " " + boards[i].Rows() + ": " +
                         std::to_string(s.combos) + " of " + std::to_string(s.limit));
    }
    double mean = 0;
    for (const double t : ms) mean += t;
    mean /= static_cast<double>(ms.size());
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double n = static_cast<double>(boards.size());
    state.counters["boards"] = n;
    state.counters["median_ms"] = Percentile(sorted, 0.5);
    state.counters["p99_ms"] = Percentile(sorted, 0.99);
    state.counters["mean_ms"] = mean;
    state.counters["max_ms"] = sorted.back();
    state.counters["at_limit_pct"] = 100.0 * atLimit / n;
    state.counters["missed"] = static_cast<double>(missed.size());
    state.counters["mean_combos"] = combos / n;
    state.counters["mean_limit"] = limits / n;
    state.counters["states_per_board"] = static_cast<double>(states) / n;
    for (const std::string& m : missed) std::fprintf(stderr, "missed the limit: %s\n", m.c_str());
  }
}
BENCHMARK(BM_RandomBoards)->Iterations(1)->Unit(benchmark::kSecond);

// The battle's route hint: the same boards with the hint's bounds (0: a board waited on at once,
// 1: one known while the exchanges play), stepped as the browser's frame slices step it. A slice
// looks at the clock between steps, so the longest step is what a slice can overrun its 4 ms by (on
// a busy machine the longest also holds the process being put aside for a scheduler tick or two);
// frames_12k is how many frames the headless runner's fixed share takes.
void BM_HintSlices(benchmark::State& state) {
  const std::vector<BoardGrid> boards = RandomBoards(std::min(boardCount, 2000));
  for (auto _ : state) {
    std::vector<double> steps;
    std::vector<double> frames;
    int atLimit = 0;
    for (const BoardGrid& g : boards) {
      RouteSearch search(g, HintSolver::Options(RouteSolverOptions::kMostMoves, state.range(0) != 0));
      for (bool over = false; !over;) {
        const auto t0 = std::chrono::steady_clock::now();
        over = search.Step(HintSolver::kChunk);
        steps.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      const RouteSolution& s = search.solution();
      atLimit += s.combos >= s.limit;
      frames.push_back(static_cast<double>((s.statesVisited + HintSolver::kStatesPerFrame - 1) /
                                           HintSolver::kStatesPerFrame));
    }
    std::sort(steps.begin(), steps.end());
    std::sort(frames.begin(), frames.end());
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["at_limit_pct"] = 100.0 * atLimit / static_cast<double>(boards.size());
    state.counters["step_p99_ms"] = Percentile(steps, 0.99);
    state.counters["step_max_ms"] = steps.back();
    state.counters["frames_12k_median"] = Percentile(frames, 0.5);
    state.counters["frames_12k_max"] = frames.back();
  }
}
BENCHMARK(BM_HintSlices)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench_boards::RunWithBoardCount(argc, argv, boardCount); }
