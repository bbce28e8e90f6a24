#pragma once
// Works out the route hint beside the battle, never holding up a frame. Three ways, by host:
//   Frames  - a fixed number of states each frame (the headless runner and the tests: the answer
//             comes in the same frame on every run);
//   Slices  - as many states as fit in a few milliseconds of each frame (the browser, which has
//             no threads);
//   Thread  - a worker thread beside the main loop (the desktop).
// The answer is handed over by Take, which the battle calls at the start of its frame. Asking for
// another board drops the one before: an answer for a board that is gone is never handed over.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "battle/board_grid.hpp"
#include "battle/route_solver.hpp"

enum class HintWork { Frames, Slices, Thread };

class HintSolver {
 public:
  // A plain route (one a finger can follow) of at most maxMoves moves. Up to ten moves every route
  // is tried (about 530,000 states on a full board). Longer ones are bounded so that the answer
  // comes in time, the best route so far when the bound ends it: a board the battle waits on at
  // once (the first) gets the narrowest beams; a board known while the turn's exchanges play
  // (three seconds before the battle waits) gets the full search, bounded well inside those
  // seconds.
  static constexpr std::int64_t kMostStates = 120000;
  static constexpr std::int64_t kMostStatesAhead = 1500000;
  static RouteSolverOptions Options(int maxMoves, bool ahead = false);
  // Frames: at 60 frames a second the first bound is reached within a sixth of a second, the other
  // within two seconds; every route of ten moves takes about 44 frames.
  static constexpr std::int64_t kStatesPerFrame = 12000;
  // Slices: the share of a frame the browser gives the hint, and how often a slice (or the worker
  // thread) looks up from the search: a few tenths of a millisecond of work.
  static constexpr double kSliceSeconds = 0.004;
  static constexpr std::int64_t kChunk = 800;

  explicit HintSolver(HintWork work);
  ~HintSolver();
  HintSolver(const HintSolver&) = delete;
  HintSolver& operator=(const HintSolver&) = delete;

  HintWork work() const { return work_; }
  // Starts on this board, dropping what was asked before.
  void Ask(const BoardGrid& grid, const RouteSolverOptions& options);
  // Drops what was asked.
  void Drop();
  // The board whose answer is awaited.
  const std::optional<BoardGrid>& asked() const { return asked_; }

  struct Answer {
    BoardGrid grid;
    RouteSolution solution;
  };
  // Does this frame's share of the work (Frames, Slices) and hands over the answer for the board
  // last asked once it is there; once only.
  std::optional<Answer> Take();

 private:
  void Work();

  HintWork work_;
  std::optional<BoardGrid> asked_;
  std::uint64_t generation_ = 0;
  // Frames, Slices: the search in progress.
  std::optional<RouteSearch> search_;

  // Thread: the board to work on and the answer, under the lock.
  struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::uint64_t generation = 0;
    std::optional<std::pair<BoardGrid, RouteSolverOptions>> job;
    std::optional<std::pair<std::uint64_t, RouteSolution>> done;
    bool quit = false;
  };
  std::unique_ptr<Shared> shared_;
#ifndef __EMSCRIPTEN__
  std::thread worker_;
#endif
};
