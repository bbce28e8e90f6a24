#pragma once
// The battle's grid of pieces: geometry, the first fill, swaps, the match test, the deletion of
// match groups and the refill. The pieces show a BoardGrid of kinds; the rules (lines, groups, falls)
// are the grid's.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "battle/anim_data.hpp"
#include "battle/board_grid.hpp"
#include "battle/piece.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/sequence.hpp"

class TweenAnimationManager;
class HpBarManager;
class EffectManager;

class Board : public eng::Component {
 public:
  static constexpr float FillPieceDuration = 0.2f;
  static constexpr float SwitchPieceCuration = 0.02f;

  eng::Template pieceTemplate;
  TweenAnimationManager* animManager = nullptr;
  HpBarManager* hpBarManager = nullptr;
  EffectManager* effectManager = nullptr;
  int pieceWidth = 0;
  eng::SceneObject* filterImage = nullptr;
  eng::SceneObject* comboText = nullptr;
  // Told of each group as it is removed, after its combo is counted (the bursts over the board).
  std::function<void(const MatchGroup&)> onGroupRemoved;
  // Cells by (column, row), column-major. Weak: a deleted piece reads as gone once destroyed.
  std::vector<eng::Ref<Piece>> board;
  int width = 0;
  int height = 0;
  std::array<eng::Vec2, 4> directions{};
  std::vector<AnimData> fillPieceAnim;
  std::vector<eng::Vec2> pieceCreatePos;

  void InitializePosition(int boardWidth, int boardHeight);
  void InitializeBoard(int boardWidth, int boardHeight);
  [[nodiscard]] eng::Vec3 GetPieceWorldPos(eng::Vec2 boardPos) const;
  [[nodiscard]] eng::Vec2 GetPieceBoardPos(const Piece* piece) const;
  [[nodiscard]] Piece* GetNearestPiece(eng::Vec2 input) const;
  Piece* InstantiatePiece(eng::Vec3 createPos);
  void CreatePiece(eng::Vec2 position);
  void SwitchPiece(Piece* p1, Piece* p2);
  [[nodiscard]] bool IsInBoard(eng::Vec2 pos) const;

  [[nodiscard]] bool HasMatch() const;
  [[nodiscard]] bool IsMatchPiece(const Piece* piece) const;
  [[nodiscard]] int GetSameKindPieceNum(PieceKind kind, eng::Vec2 piecePos, eng::Vec2 searchDir) const;
  void DestroyMatchPiece(eng::Vec2 pos, PieceKind kind);
  eng::Task DeleteMatchPiece(std::function<void()> endCallBack);
  void FillPiece(eng::Vec2 pos);
  eng::Task FillPiece(std::function<void()> endCallBack);

  // What a cell shows, for snapshots and tests: none when empty or its piece is gone.
  struct CellView {
    PieceKind kind;
    bool deleteFlag;
  };
  [[nodiscard]] std::optional<CellView> CellAt(int x, int y) const;
  // Whether the object is a piece of the grid (not a copy carried by a finger or a route).
  [[nodiscard]] bool HoldsInGrid(const eng::SceneObject& o) const;
  // The live piece in a cell (none when empty, gone or off the board).
  [[nodiscard]] Piece* PieceAt(eng::Vec2 pos) const;
  // The kinds of the pieces still in play: a cell is empty when it holds no live piece or one
  // taken into a match group.
  [[nodiscard]] BoardGrid CurrentGrid() const;

 protected:
  void Awake() override;

 private:
  void CreatePieceOfKind(eng::Vec2 position, std::optional<PieceKind> kind);
  // The kinds in the cells as the line test reads them: a taken piece counts with its kind until
  // it is gone.
  [[nodiscard]] BoardGrid LineGrid() const;
  void MovePiece(GridPos from, GridPos to);
  eng::Ref<Piece>& Cell(eng::Vec2 pos);
  [[nodiscard]] const eng::Ref<Piece>& Cell(eng::Vec2 pos) const;
};
