/*
 * Follows a drag over a grid as plain data, with no state kept between calls. StepOffset gives the
 * cell each move leads to; RouteCrossings and ApplyRoute walk a route with it from the start cell.
 * PlayRoute gets its own copy of the grid, carries the piece along it with ApplyRoute and hands
 * the result to the grid's Cascade.
 */
#include "battle/drag_route.hpp"

#include <algorithm>

GridPos StepOffset(RouteStep step) {
  switch (step) {
    case RouteStep::Up:
      return {0, 1};
    case RouteStep::Down:
      return {0, -1};
    case RouteStep::Left:
      return {-1, 0};
    case RouteStep::Right:
      return {1, 0};
  }
  return {0, 0};
}

char StepLetter(RouteStep step) {
  switch (step) {
    case RouteStep::Up:
      return 'U';
    case RouteStep::Down:
      return 'D';
    case RouteStep::Left:
      return 'L';
    case RouteStep::Right:
      return 'R';
  }
  return '?';
}

std::optional<RouteStep> StepFromLetter(char letter) {
  switch (letter) {
    case 'U':
      return RouteStep::Up;
    case 'D':
      return RouteStep::Down;
    case 'L':
      return RouteStep::Left;
    case 'R':
      return RouteStep::Right;
    default:
      return std::nullopt;
  }
}

std::string RouteLetters(const DragRoute& route) {
  std::string s;
  for (const RouteStep step : route.moves) s += StepLetter(step);
  return s;
}

int RouteTurns(const DragRoute& route) {
  int turns = 0;
  // Each change adds 1, so "ULLD" has 2 turns; starting at 1 gives an empty or one-move route 0.
  for (std::size_t i = 1; i < route.moves.size(); ++i) turns += route.moves[i] != route.moves[i - 1];
  return turns;
}

int RouteCrossings(const DragRoute& route) {
  std::vector<GridPos> passed{route.start};
  std::vector<GridPos> twice;
  for (const RouteStep step : route.moves) {
    const GridPos next = passed.back() + StepOffset(step);
    // A cell counts once however often it is entered again: "UDU" re-enters the start and the cell
    // above it, which makes 2.
    if (std::find(passed.begin(), passed.end(), next) != passed.end() &&
        std::find(twice.begin(), twice.end(), next) == twice.end())
      twice.push_back(next);
    passed.push_back(next);
  }
  return static_cast<int>(twice.size());
}

bool ApplyRoute(BoardGrid& grid, const DragRoute& route) {
  // The moves go to a copy, so a route that fails halfway leaves the caller's grid untouched.
  BoardGrid moved = grid;
  GridPos held = route.start;
  if (!moved.At(held)) return false;
  for (const RouteStep step : route.moves) {
    const GridPos next = held + StepOffset(step);
    if (!moved.At(next)) return false;
    moved.Swap(held, next);
    held = next;
  }
  grid = std::move(moved);
  return true;
}

std::optional<CascadeResult> PlayRoute(BoardGrid grid, const DragRoute& route) {
  if (!ApplyRoute(grid, route)) return std::nullopt;
  if (route.moves.empty()) return CascadeResult{};
  return grid.Cascade();
}
