#include "flow/starting_board.hpp"

#include <algorithm>

#include "battle/tween_animation_manager.hpp"
#include "platform/core/engine.hpp"

using eng::Vec2;
using eng::Vec3;

void StartingBoard::Start() { InitializePosition(boardWidth, boardHeight); }

void StartingBoard::InitializePosition(int boardWidth_, int boardHeight_) {
  width = boardWidth_;
  height = boardHeight_;
  pieceWidth = engine().screenWidth() / boardWidth_;
  board.assign(static_cast<std::size_t>(width * height), eng::Ref<Piece>());
  const Vec3 p = gameObject()->position();
  const float middle = GetPieceWorldPos(Vec2{0, 2}).y;
  gameObject()->SetPosition(Vec3{p.x, middle, p.z});
  if (buttons) buttons->SetPosition(Vec3{p.x, middle, p.z});
  if (titleText) titleText->SetPosition(Vec3{p.x, GetPieceWorldPos(Vec2{0, 4}).y + static_cast<float>(pieceWidth), p.z});
  StartSequence(InitializeBoard(boardWidth_, boardHeight_));
}

eng::Task StartingBoard::InitializeBoard(int boardWidth_, int boardHeight_) {
  co_await eng::Seconds(pieacesWaitFloat);
  for (int x = 0; x < boardWidth_; ++x)
    for (int y = 0; y < boardHeight_; ++y) CreatePiece(Vec2{static_cast<float>(x), static_cast<float>(y)});
  if (animManager) animManager->AddListAnimData(fillPieceAnim);
}

Vec3 StartingBoard::GetPieceWorldPos(Vec2 boardPos) const {
  const float w = static_cast<float>(pieceWidth);
  const float h = static_cast<float>(pieceWidth / 2);
  return Vec3{boardPos.x * w + h, (boardPos.y + 1.5f) * w + h, 0};
}

Piece* StartingBoard::InstantiatePiece(Vec3 createPos) {
  eng::SceneObject* o = scene().Instantiate(pieceTemplate, createPos, gameObject());
  return o->GetComponent<Piece>();
}

void StartingBoard::CreatePiece(Vec2 position) {
  const Vec3 target = GetPieceWorldPos(position);
  Vec2 spawn{position.x, static_cast<float>(height)};
  while (std::find(pieceCreatePos.begin(), pieceCreatePos.end(), spawn) != pieceCreatePos.end()) spawn.y += 1;
  pieceCreatePos.push_back(spawn);
  Piece* piece = InstantiatePiece(GetPieceWorldPos(spawn));
  piece->SetSize(pieceWidth);
  piece->SetKindKestrinVer(static_cast<PieceKind>(engine().random().Range(0, kPieceKindCount)));
  const auto x = static_cast<int>(position.x);
  const auto y = static_cast<int>(position.y);
  if (x >= 0 && x < width && y >= 0 && y < height) board[static_cast<std::size_t>(x * height + y)] = eng::Ref<Piece>(piece);
  fillPieceAnim.emplace_back(piece->gameObject(), target, FillPieceDuration);
}

Piece* StartingBoard::PieceAt(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) return nullptr;
  return board[static_cast<std::size_t>(x * height + y)].get();
}
