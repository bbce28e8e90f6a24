#pragma once
// A drag as data: the cell where the finger picks a piece up and the moves to neighbouring cells
// that follow. Every cell entered swaps its piece with the held one, as in the battle.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board_grid.hpp"

// Up is up on the screen: the row above.
enum class RouteStep : unsigned char { Up, Down, Left, Right };

struct DragRoute {
  GridPos start;
  std::vector<RouteStep> moves;
  friend bool operator==(const DragRoute&, const DragRoute&) = default;
};

GridPos StepOffset(RouteStep step);
// "U", "D", "L", "R".
char StepLetter(RouteStep step);
std::optional<RouteStep> StepFromLetter(char letter);
// The moves as letters, e.g. "ULLD".
std::string RouteLetters(const DragRoute& route);

// How plain a route is to follow: the changes of direction, and the cells it passes (its start
// included) more than once.
int RouteTurns(const DragRoute& route);
int RouteCrossings(const DragRoute& route);

// Carries the held piece along the route. False, with the grid unchanged, when the start or a
// move leaves the board or meets an empty cell.
bool ApplyRoute(BoardGrid& grid, const DragRoute& route);

// What releasing after the route takes: the cascade of the moved grid without new pieces. A route
// without moves swaps nothing and so starts no cascade (as in the battle). None when the route
// cannot be carried out on this grid.
std::optional<CascadeResult> PlayRoute(BoardGrid grid, const DragRoute& route);
