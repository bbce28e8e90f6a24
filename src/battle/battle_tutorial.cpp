#include "battle/battle_tutorial.hpp"

#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "battle/route_hint.hpp"
#include "battle/route_hint_view.hpp"
#include "battle/route_solver.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"

void BattleTutorial::Update() {
  if (step_ == Step::Done) return;
  const GameState state = gameManager->currentState;
  if (step_ == Step::Explain) {
    if (state == GameState::Idle)
      waitedAgain_ = true;
    else if (waitedAgain_ && state == GameState::PieceMove)
      Finish();
    return;
  }
  // The cascade waits on its removals and falls: the first group is going.
  if (state == GameState::Wait) {
    step_ = Step::Explain;
    text->text = kWhatChoicesDo;
    finger->Hide();
    return;
  }
  if (state != GameState::Idle) {
    finger->Hide();  // the player's own finger is on the board
    return;
  }
  panel->SetActive(true);
  const BoardGrid grid = board->CurrentGrid();
  if (!grid.Full() || !PiecesSettled(*board)) return;
  if (!finger->shown() || routeFor_ != grid) ShowRouteFor(grid);
}

void BattleTutorial::ShowRouteFor(const BoardGrid& grid) {
  routeFor_ = grid;
  RouteSolverOptions options;
  options.plain = true;
  options.maxMoves = kRouteMoves;
  // Every route of three moves: about a thousand states, well inside a frame.
  const RouteSolution s = SolveRoute(grid, options);
  if (s.combos == 0 || s.route.moves.empty()) {
    finger->Hide();  // no line within reach: the text alone
    return;
  }
  ShowRoute(*finger, *board, s.route);
}

void BattleTutorial::Skip() {
  if (step_ != Step::Done) Finish();
}

void BattleTutorial::Finish() {
  step_ = Step::Done;
  finger->Hide();
  panel->SetActive(false);
  if (onDone) onDone();
}

std::optional<eng::OverlayShown> BattleTutorial::Shown() const {
  if (step_ == Step::Done || !panel->activeInHierarchy()) return std::nullopt;
  const eng::Vec3 p = panel->position();
  const auto* box = panel->GetComponent<eng::LayoutBox>();
  const eng::Vec2 size = box ? box->size : eng::Vec2{0, 0};
  eng::OverlayShown shown;
  shown.kind = kOverlayKind;
  shown.rect = eng::Rect::Centered({p.x, p.y}, size);
  shown.text = text->text;
  return shown;
}
