/*
 * Turns a recorded battle into a shareable link. OfLastBattle finds the newest record, Of passes
 * it to BestMove, and board_link::Encode writes the result as text. A missing context, record or
 * usable move ends in an empty string, so callers can test for that alone.
 */
#include "flow/battle_share_link.hpp"

#include <cstdlib>

#include "battle/battle_context.hpp"
#include "battle/battle_recorder.hpp"
#include "battle/route_solver.hpp"
#include "platform/engine/engine.hpp"

namespace battle_share_link {
namespace {

// The move's drag as steps to neighbouring cells; none when it skipped a cell or is too long.
std::optional<DragRoute> AsSteps(const RecordedMove& m) {
  if (m.entered.size() > static_cast<std::size_t>(board_link::kMaxMoves)) return std::nullopt;
  DragRoute r{m.start, {}};
  GridPos at = m.start;
  for (const auto& e : m.entered) {
    const GridPos d{e.cell.x - at.x, e.cell.y - at.y};
    // Exactly one axis may change by one: a diagonal step (1,1) sums to 2 and a repeated cell to
    // 0, and both reject the whole drag.
    if (std::abs(d.x) + std::abs(d.y) != 1) return std::nullopt;
    r.moves.push_back(d.x == 1    ? RouteStep::Right
                      : d.x == -1 ? RouteStep::Left
                      : d.y == 1  ? RouteStep::Up
                                  : RouteStep::Down);
    at = e.cell;
  }
  return r;
}

}  // namespace

std::optional<BoardLink> BestMove(const BattleRecord& battle) {
  const RecordedMove* best = nullptr;
  // Starting below zero lets a move with no combos still be chosen.
  int bestCombos = -1;
  for (const RecordedMove& m : battle.moves) {
    const int c = m.Combos();
    if (c > bestCombos) {
      best = &m;
      bestCombos = c;
    }
  }
  // Each cell of the board is dereferenced below, so a board with a gap must stop here.
  if (!best || !best->board.Full()) return std::nullopt;
  BoardLink link;
  for (int x = 0; x < BoardPreset::kColumns; ++x)
    for (int y = 0; y < BoardPreset::kRows; ++y)
      link.board[static_cast<std::size_t>(BoardPreset::IndexOf(x, y))] = *best->board.At({x, y});
  link.route = AsSteps(*best);
  if (!link.route) {
    RouteSolverOptions o;
    o.maxMoves = board_link::kMaxMoves;
    link.route = SolveRoute(best->board, o).route;
  }
  return link;
}

std::string Of(const BattleRecord& battle, std::string_view address) {
  const auto link = BestMove(battle);
  return link ? board_link::Encode(address, *link) : std::string();
}

std::string OfLastBattle(eng::Engine& engine) {
  const auto* context = engine.FindContext<BattleContext>();
  return context && context->lastBattle ? Of(*context->lastBattle) : std::string();
}

}  // namespace battle_share_link
