#pragma once
// The route hint of the battle: while the battle waits for a move, the best drag for the board is
// worked out beside it (HintSolver) and drawn over the board once the pieces have settled
// (RouteHintView); picking up a piece takes it away, and the next board gets its own. The battle
// has one when the player has asked for it in the settings, and always in a practice battle.
#include <memory>
#include <optional>

#include "battle/board_grid.hpp"
#include "battle/hint_solver.hpp"
#include "platform/core/component.hpp"

class GameManager;
class Board;
class BattleTutorial;
class RouteHintView;
struct DragRoute;

// Every piece stands in its cell (nothing falls or slides).
bool PiecesSettled(const Board& board);
// Draws the route over the board's cells (the finger first).
void ShowRoute(RouteHintView& view, const Board& board, const DragRoute& route);

class RouteHint : public eng::Component {
 public:
  GameManager* gameManager = nullptr;
  Board* board = nullptr;
  RouteHintView* view = nullptr;
  // While the first battle's lesson shows its own route, this one waits.
  const BattleTutorial* tutorial = nullptr;
  HintWork work = HintWork::Frames;
  // The route's length at most (the player's setting).
  int maxMoves = 20;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowAnswer();
  // At the start of the next frame (the engine's queue for the main thread), before any component
  // runs: that frame's work on the board and, once there, the answer.
  void HandOverNextFrame();

  bool handOverQueued_ = false;

  std::unique_ptr<HintSolver> solver_;
  // The last answer and the board it is for.
  std::optional<HintSolver::Answer> known_;
};
