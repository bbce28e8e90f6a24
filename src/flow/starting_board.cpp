/*
 * Fills a decorative board with pieces of random kinds that drop into place. Start sizes the cells
 * and empties the board, then starts a sequence that waits, creates the pieces column by column
 * and hands their moves to the animation manager. PieceAt and Grid read the same cell array that
 * CreatePiece fills, so all of them must share one index formula.
 */
#include "flow/starting_board.hpp"

#include <algorithm>

#include "battle/board_geometry.hpp"
#include "battle/tween_animation_manager.hpp"
#include "platform/engine/engine.hpp"

using eng::Vec2;
using eng::Vec3;

void StartingBoard::Start() { InitializePosition(boardWidth, boardHeight); }

void StartingBoard::InitializePosition(int boardWidth_, int boardHeight_) {
  width = boardWidth_;
  height = boardHeight_;
  // Stored as a whole number: a width of 1080 over 6 columns gives 180.
  pieceWidth = engine().screenWidth() / boardWidth_;
  // The cells must exist before the sequence runs, since CreatePiece writes by index and adds
  // none.
  board.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), eng::Ref<Piece>());
  board_geometry::PlaceBoard(gameObject(), pieceWidth, buttons, titleText);
  StartSequence(InitializeBoard(boardWidth_, boardHeight_));
}

eng::Task StartingBoard::InitializeBoard(int boardWidth_, int boardHeight_) {
  co_await eng::Seconds(pieacesWaitFloat);
  for (int x = 0; x < boardWidth_; ++x)
    for (int y = 0; y < boardHeight_; ++y) CreatePiece(Vec2{static_cast<float>(x), static_cast<float>(y)});
  // Handed over once, after the loop, so that the whole board's moves go in as one list.
  if (animManager) animManager->AddListAnimData(fillPieceAnim);
}

Vec3 StartingBoard::GetPieceWorldPos(Vec2 boardPos) const {
  return board_geometry::CellCentre(boardPos, pieceWidth);
}

// The template must carry a Piece, because CreatePiece uses the result at once.
Piece* StartingBoard::InstantiatePiece(Vec3 createPos) {
  eng::SceneObject* o = scene().Instantiate(pieceTemplate, createPos, gameObject());
  return o->GetComponent<Piece>();
}

void StartingBoard::CreatePiece(Vec2 position) {
  const Vec3 target = GetPieceWorldPos(position);
  const Vec2 spawn = board_geometry::NextSpawn(position, height, pieceCreatePos);
  Piece* piece = InstantiatePiece(GetPieceWorldPos(spawn));
  piece->SetSize(pieceWidth);
  // The upper end is excluded, so the draw is 0 .. kPieceKindCount - 1.
  piece->SetKindKestrinVer(static_cast<PieceKind>(engine().random().Range(0, kPieceKindCount)));
  const auto x = static_cast<int>(position.x);
  const auto y = static_cast<int>(position.y);
  // Column-major: with height 5, cell (2, 3) is 2 * 5 + 3 = 13.
  const int cell = x * height + y;
  if (x >= 0 && x < width && y >= 0 && y < height) board[static_cast<std::size_t>(cell)] = eng::Ref<Piece>(piece);
  fillPieceAnim.emplace_back(piece->gameObject(), target, FillPieceDuration);
}

Piece* StartingBoard::PieceAt(int x, int y) const {
  // Also covers calls made before InitializePosition, when width and height are 0.
  if (x < 0 || x >= width || y < 0 || y >= height) return nullptr;
  const int cell = x * height + y;
  return board[static_cast<std::size_t>(cell)].get();
}

BoardGrid StartingBoard::Grid() const {
  BoardGrid grid(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (const Piece* p = PieceAt(x, y)) grid.Set({x, y}, p->GetKind());
  return grid;
}
