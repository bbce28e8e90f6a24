#include "battle/route_demo.hpp"

#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/notices.hpp"

using eng::Vec2;
using eng::Vec3;



void RouteDemo::Start() { StartSequence(Play()); }

namespace {
Vec2 BoardPos(GridPos p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
}  // namespace

eng::Task RouteDemo::Play() {
  // The board drops in after the opening; the show starts once the battle waits for a move.
  while (gameManager->currentState != GameState::Idle) co_await eng::NextFrame();
  gameManager->currentState = GameState::Wait;  // no pick-up while the route plays
  engine().notices().Show(kNotice);
  co_await eng::Seconds(0.5);

  Piece* held = board->PieceAt(BoardPos(route.start));
  if (held) {
    held->SetPieceAlpha(GameManager::SelectedPieceAlpha);
    // The enlarged copy that a finger would carry, here carried from cell to cell.
    Piece* copy = board->InstantiatePiece(board->GetPieceWorldPos(BoardPos(route.start)));
    copy->SetKind(held->GetKind());
    copy->SetSize(static_cast<int>(static_cast<float>(board->pieceWidth) * 1.2f));
    copy->SetPieceAlpha(GameManager::SelectedPieceAlpha);
    eng::Ref<eng::SceneObject> copyRef(copy->gameObject());
    std::vector<GridPos> path{route.start};
    for (const RouteStep step : route.moves) {
      const GridPos from = path.back();
      const GridPos to = from + StepOffset(step);
      Piece* other = board->PieceAt(BoardPos(to));
      if (!other) break;
      board->SwitchPiece(held, other);
      path.push_back(to);
      const Vec3 a = board->GetPieceWorldPos(BoardPos(from));
      const Vec3 b = board->GetPieceWorldPos(BoardPos(to));
      for (float t = 0; t < kStepSeconds;) {
        co_await eng::NextFrame();
        t += deltaTime();
        const float u = t >= kStepSeconds ? 1.0f : t / kStepSeconds;
        if (auto* o = copyRef.get())
          o->SetPosition(Vec3{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u + 10, 0});
      }
    }
    co_await eng::Seconds(kHoldSeconds);
    // Back to the link's board, the swaps undone in reverse order.
    for (std::size_t i = path.size() - 1; i > 0; --i)
      board->SwitchPiece(held, board->PieceAt(BoardPos(path[i - 1])));
    if (auto* o = copyRef.get()) o->Destroy();
    held->SetPieceAlpha(1);
    co_await eng::Seconds(0.5);
  }
  gameManager->currentState = GameState::Idle;
}
