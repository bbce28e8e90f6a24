#pragma once
// Finds the drag that removes the most match groups on a board: the start cell and the moves, at
// most a given number, scored by the groups of the whole cascade the release starts without new
// pieces; of two drags that remove as many groups the shorter wins. Plain data in, plain data out,
// no engine: it may run on any thread.
#include <cstdint>
#include <vector>

#include "battle/board_grid.hpp"
#include "battle/drag_route.hpp"

struct RouteSolverOptions {
  // What a quick finger does in the battle's seven seconds.
  static constexpr int kMostMoves = 50;
  int maxMoves = kMostMoves;
  // Beam widths of the successive searches; the next runs only while the limit has not been
  // reached. Each search keeps this many (board, held cell) states from one move to the next:
  // most boards need only the first, a few hundredths the second, hardly any the others.
  std::vector<int> beamWidths = {600, 5000, 20000, 80000};
  // Stop after looking at this many states with the best route so far (0: no bound), for callers
  // that must answer in time.
  std::int64_t maxStates = 0;
};

struct RouteSolution {
  // No moves when no drag removes anything.
  DragRoute route;
  int combos = 0;
  // BoardGrid::ComboLimit: the search stops as soon as a route reaches it.
  int limit = 0;
  // States looked at, for measurements.
  std::int64_t statesVisited = 0;
};

// Boards up to 8 columns by 6 rows; larger ones, or ones without pieces, give no route.
RouteSolution SolveRoute(const BoardGrid& grid, const RouteSolverOptions& options = {});
