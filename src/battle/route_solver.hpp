#pragma once
// Finds the drag that removes the most match groups on a board: the start cell and the moves, at
// most a given number, scored by the groups of the whole cascade the release starts without new
// pieces; of two drags that remove as many groups the shorter wins, or, for a route a person is to
// follow (plain), the one with the fewest turns, then the fewest cells passed twice, then the
// shorter. Plain data in, plain data out, no engine: it may run on any thread.
#include <cstdint>
#include <memory>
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
  // A route for a finger to follow: of the routes that remove the most groups, the fewest turns,
  // then the fewest cells passed twice, then the shortest. Up to kExactMoves moves every route is
  // tried (the bounds above do not apply); longer ones are searched by the beams, which then
  // favour straight routes.
  bool plain = false;
  static constexpr int kExactMoves = 10;
};

struct RouteSolution {
  // No moves when no drag removes anything.
  DragRoute route;
  int combos = 0;
  // BoardGrid::ComboLimit: the search stops as soon as a route reaches it.
  int limit = 0;
  // RouteTurns and RouteCrossings of the route.
  int turns = 0;
  int crossed = 0;
  // States looked at, for measurements.
  std::int64_t statesVisited = 0;
};

// The search as an object that goes on where it stopped, for callers that give it a little time
// now and then (a frame's spare milliseconds): stepped to the end it finds what SolveRoute finds,
// whatever the steps. Owns a copy of what it needs; may be moved to and stepped on any one thread.
class RouteSearch {
 public:
  explicit RouteSearch(const BoardGrid& grid, RouteSolverOptions options = {});
  ~RouteSearch();
  RouteSearch(RouteSearch&&) noexcept;
  RouteSearch& operator=(RouteSearch&&) noexcept;

  // Looks at about `states` more states (up to three more); true once the search is over.
  bool Step(std::int64_t states);
  bool done() const;
  // The best route so far; the answer once done.
  const RouteSolution& solution() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Boards up to 8 columns by 6 rows; larger ones, or ones without pieces, give no route.
RouteSolution SolveRoute(const BoardGrid& grid, const RouteSolverOptions& options = {});
