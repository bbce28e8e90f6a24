#include "battle/route_hint.hpp"

#include <cmath>
#include <vector>

#include "battle/battle_tutorial.hpp"
#include "battle/board.hpp"
#include "battle/drag_route.hpp"
#include "battle/game_manager.hpp"
#include "battle/route_hint_view.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/engine/engine.hpp"

void RouteHint::Start() { solver_ = std::make_unique<HintSolver>(work); }

void RouteHint::Update() {
  if (!solver_ || !gameManager || !board || !view) return;
  const GameState state = gameManager->currentState;
  // While the turn's exchanges play, the board stays as the cascade left it: the next hint is
  // worked out ahead, to be shown when the battle waits again.
  const bool ahead = state == GameState::MyAtack || state == GameState::EnemyAtack;
  if (state != GameState::Idle && !ahead) {
    // A piece is picked up or the cascade runs: the board is about to change.
    view->Hide();
    solver_->Drop();
    return;
  }
  const BoardGrid grid = board->CurrentGrid();
  if (!grid.Full()) return;
  if (known_ && known_->grid != grid) {
    known_.reset();
    view->Hide();
  }
  if (!known_ && solver_->asked() != grid) solver_->Ask(grid, HintSolver::Options(maxMoves, ahead));
  if (solver_->asked()) HandOverNextFrame();
  if (state == GameState::Idle && known_ && !view->shown() && !(tutorial && tutorial->active()) &&
      PiecesSettled(*board))
    ShowAnswer();
}

void RouteHint::HandOverNextFrame() {
  if (handOverQueued_) return;
  handOverQueued_ = true;
  engine().Post([this, alive = eng::Ref<RouteHint>(this)] {
    if (!alive) return;  // the battle is over
    handOverQueued_ = false;
    // An answer for a board that is no longer there is dropped.
    if (auto answer = solver_->Take(); answer && answer->grid == board->CurrentGrid())
      known_ = std::move(answer);
  });
}

bool PiecesSettled(const Board& board) {
  for (int x = 0; x < board.width; ++x)
    for (int y = 0; y < board.height; ++y) {
      const eng::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
      const Piece* p = board.PieceAt(cell);
      if (!p) return false;
      const eng::Vec3 at = p->gameObject()->position();
      const eng::Vec3 home = board.GetPieceWorldPos(cell);
      if (std::abs(at.x - home.x) > 0.5f || std::abs(at.y - home.y) > 0.5f) return false;
    }
  return true;
}

void ShowRoute(RouteHintView& view, const Board& board, const DragRoute& route) {
  std::vector<GridPos> cells{route.start};
  for (const RouteStep step : route.moves) cells.push_back(cells.back() + StepOffset(step));
  std::vector<eng::Vec2> centres;
  for (const GridPos c : cells) {
    const eng::Vec3 p = board.GetPieceWorldPos(eng::Vec2{static_cast<float>(c.x), static_cast<float>(c.y)});
    centres.push_back({p.x, p.y});
  }
  view.cellSize = static_cast<float>(board.pieceWidth);
  view.Show(std::move(cells), std::move(centres));
}

void RouteHint::ShowAnswer() {
  const RouteSolution& s = known_->solution;
  // Nothing on the board can be taken: nothing to show.
  if (s.combos == 0 || s.route.moves.empty()) return;
  ShowRoute(*view, *board, s.route);
}
