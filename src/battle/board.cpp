#include "battle/board.hpp"

#include <algorithm>
#include <cmath>

#include "battle/alpha_tween.hpp"
#include "battle/board_geometry.hpp"
#include "battle/board_preset.hpp"
#include "battle/effect_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/tween_animation_manager.hpp"
#include "platform/engine/engine.hpp"

using eng::Vec2;
using eng::Vec3;

namespace {

int Index(Vec2 pos, int height) { return static_cast<int>(pos.x) * height + static_cast<int>(pos.y); }

GridPos ToGrid(Vec2 v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }
Vec2 ToBoard(GridPos p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// A live piece: present and not destroyed (its object may only be marked until the frame ends).
bool Alive(const Piece* p) { return p && !p->gameObject()->isDestroyed(); }

}  // namespace

void Board::Awake() {
  directions = {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}};
  fillPieceAnim.clear();
  pieceCreatePos.clear();
}

eng::Ref<Piece>& Board::Cell(Vec2 pos) { return board[static_cast<std::size_t>(Index(pos, height))]; }
const eng::Ref<Piece>& Board::Cell(Vec2 pos) const {
  return board[static_cast<std::size_t>(Index(pos, height))];
}

Piece* Board::PieceAt(Vec2 pos) const {
  if (!IsInBoard(pos)) return nullptr;
  Piece* p = Cell(pos).get();
  return Alive(p) ? p : nullptr;
}

std::optional<Board::CellView> Board::CellAt(int x, int y) const {
  const Piece* p = PieceAt(Vec2{static_cast<float>(x), static_cast<float>(y)});
  if (!p) return std::nullopt;
  return CellView{p->GetKind(), p->deleteFlag};
}

void Board::InitializePosition(int boardWidth, int boardHeight) {
  width = boardWidth;
  height = boardHeight;
  pieceWidth = engine().screenWidth() / boardWidth;
  board.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), eng::Ref<Piece>());
  board_geometry::PlaceBoard(gameObject(), pieceWidth, filterImage, comboText);
}

Vec3 Board::GetPieceWorldPos(Vec2 boardPos) const {
  return board_geometry::CellCentre(boardPos, pieceWidth);
}

Vec2 Board::GetPieceBoardPos(const Piece* piece) const {
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const Vec2 pos{static_cast<float>(x), static_cast<float>(y)};
      if (Cell(pos).get() == piece && piece) return pos;
    }
  return Vec2{0, 0};
}

Piece* Board::GetNearestPiece(Vec2 input) const {
  if (width <= 0 || height <= 0 || pieceWidth <= 0) return nullptr;
  const float w = static_cast<float>(pieceWidth);
  // Truncation toward zero: a border point belongs to the cell right of or above it.
  float col = std::trunc(input.x / w);
  float row = std::trunc(input.y / w - 1.5f);
  if (!(col >= 0) || !(row >= 0)) return nullptr;  // also NaN
  col = std::min(col, static_cast<float>(width - 1));
  row = std::min(row, static_cast<float>(height - 1));
  return PieceAt(Vec2{col, row});
}

bool Board::HoldsInGrid(const eng::SceneObject& o) const {
  for (const auto& cell : board)
    if (const Piece* p = cell.get(); p && p->gameObject() == &o) return true;
  return false;
}

Piece* Board::InstantiatePiece(Vec3 createPos) {
  eng::SceneObject* o = scene().Instantiate(pieceTemplate, createPos, gameObject());
  return o->GetComponent<Piece>();
}

void Board::CreatePiece(Vec2 position) { CreatePieceOfKind(position, std::nullopt); }

void Board::CreatePieceOfKind(Vec2 position, std::optional<PieceKind> kind) {
  const Vec3 target = GetPieceWorldPos(position);
  const Vec2 spawn = board_geometry::NextSpawn(position, height, pieceCreatePos);
  Piece* piece = InstantiatePiece(GetPieceWorldPos(spawn));
  piece->SetSize(pieceWidth);
  piece->SetKind(kind ? *kind : static_cast<PieceKind>(engine().random().Range(0, kPieceKindCount)));
  Cell(position) = eng::Ref<Piece>(piece);
  fillPieceAnim.emplace_back(piece->gameObject(), target, FillPieceDuration);
}

void Board::InitializeBoard(int boardWidth, int boardHeight) {
  // A fixed first board (bug reports, tests) replaces the random kinds and uses no draws.
  std::optional<std::array<PieceKind, BoardPreset::kCells>> preset;
  if (boardWidth == BoardPreset::kColumns && boardHeight == BoardPreset::kRows) preset = engine().Context<BoardPreset>().Take();
  for (int x = 0; x < boardWidth; ++x)
    for (int y = 0; y < boardHeight; ++y) {
      std::optional<PieceKind> kind;
      if (preset) kind = (*preset)[static_cast<std::size_t>(BoardPreset::IndexOf(x, y))];
      CreatePieceOfKind(Vec2{static_cast<float>(x), static_cast<float>(y)}, kind);
    }
  animManager->AddListAnimData(fillPieceAnim);
}

void Board::SwitchPiece(Piece* p1, Piece* p2) {
  if (!p1 || !p2) return;
  std::vector<AnimData> batch;
  batch.emplace_back(p1->gameObject(), GetPieceWorldPos(GetPieceBoardPos(p2)), SwitchPieceCuration);
  batch.emplace_back(p2->gameObject(), GetPieceWorldPos(GetPieceBoardPos(p1)), SwitchPieceCuration);
  animManager->AddListAnimData(std::move(batch));
  const Vec2 c1 = GetPieceBoardPos(p1);
  const Vec2 c2 = GetPieceBoardPos(p2);
  Cell(c1) = eng::Ref<Piece>(p2);
  Cell(c2) = eng::Ref<Piece>(p1);
  effectManager->ExchangeSEDown();
}

bool Board::IsInBoard(Vec2 pos) const { return pos.x >= 0 && pos.x < width && pos.y >= 0 && pos.y < height; }

BoardGrid Board::CurrentGrid() const {
  BoardGrid grid(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (const Piece* p = PieceAt(ToBoard({x, y})); p && !p->deleteFlag) grid.Set({x, y}, p->GetKind());
  return grid;
}

BoardGrid Board::LineGrid() const {
  BoardGrid grid(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (const Piece* p = Cell(ToBoard({x, y})).get()) grid.Set({x, y}, p->GetKind());
  return grid;
}

int Board::GetSameKindPieceNum(PieceKind kind, Vec2 piecePos, Vec2 searchDir) const {
  return LineGrid().SameKindRun(kind, ToGrid(piecePos), ToGrid(searchDir));
}

bool Board::IsMatchPiece(const Piece* piece) const {
  if (!piece) return false;
  return LineGrid().InLine(ToGrid(GetPieceBoardPos(piece)), piece->GetKind());
}

// Whether a line exists asks the grid; no cell lookup scans the board.
bool Board::HasMatch() const { return LineGrid().HasLine(); }

void Board::DestroyMatchPiece(Vec2 pos, PieceKind kind) {
  if (!IsInBoard(pos)) return;
  // Pieces already taken read as empty: the group's search never enters them, and the line test of
  // a piece still in play gives the same answer without them.
  for (const GridPos cell : CurrentGrid().GroupAt(ToGrid(pos), kind).cells) {
    Piece* piece = PieceAt(ToBoard(cell));
    piece->deleteFlag = true;
    eng::Ref<eng::SceneObject> obj(piece->gameObject());
    piece->gameObject()->AddComponent<AlphaTween>()->DoTween(1, 0, 0.3f, [obj] {
      if (auto* o = obj.get()) o->Destroy();
    });
  }
}

eng::Task Board::DeleteMatchPiece(std::function<void()> endCallBack) {
  // The pass takes the groups present when it starts, each at its first cell in column order; the
  // grid is not refilled meanwhile, so the groups do not change while the pass waits.
  const std::vector<MatchGroup> groups = CurrentGrid().MatchGroups();
  for (const MatchGroup& group : groups) {
    DestroyMatchPiece(ToBoard(group.cells.front()), group.kind);
    hpBarManager->AddCombo();
    effectManager->ComboSEDown();
    if (onGroupRemoved) onGroupRemoved(group);
    co_await eng::Seconds(0.4);
  }
  endCallBack();
}

void Board::MovePiece(GridPos from, GridPos to) {
  Piece* p = PieceAt(ToBoard(from));
  fillPieceAnim.emplace_back(p->gameObject(), GetPieceWorldPos(ToBoard(to)), FillPieceDuration);
  Cell(ToBoard(to)) = eng::Ref<Piece>(p);
  Cell(ToBoard(from)) = eng::Ref<Piece>();
}

void Board::FillPiece(Vec2 pos) {
  const BoardGrid grid = CurrentGrid();
  if (grid.At(ToGrid(pos))) return;
  if (const auto from = grid.PieceAbove(ToGrid(pos)))
    MovePiece(*from, ToGrid(pos));
  else
    CreatePiece(pos);
}

eng::Task Board::FillPiece(std::function<void()> endCallBack) {
  fillPieceAnim.clear();
  pieceCreatePos.clear();
  // The grid's falls come column by column, each from the bottom up, as the walk over the cells
  // meets them; the cells left empty at the top of a column get new pieces in the same walk.
  BoardGrid grid = CurrentGrid();
  const std::vector<PieceFall> falls = grid.FallDown();
  std::size_t next = 0;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const GridPos cell{x, y};
      if (next < falls.size() && falls[next].to == cell)
        MovePiece(falls[next++].from, cell);
      else if (!grid.At(cell))
        CreatePiece(ToBoard(cell));
    }
  animManager->AddListAnimData(fillPieceAnim);
  co_await eng::Seconds(1.0);
  endCallBack();
}
