#pragma once
// The title screen's decorative board: a few seconds after the screen opens a full 6 x 5 board of
// pieces in the title palette drops in and stays. Same geometry and piece making as the battle's
// board; nothing here moves, matches or disappears.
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

class StartingBoard : public eng::Component {
 public:
  static constexpr float FillPieceDuration = 0.2f;

  eng::Template pieceTemplate;
  TweenAnimationManager* animManager = nullptr;
  eng::SceneObject* titleText = nullptr;
  eng::SceneObject* buttons = nullptr;
  float pieacesWaitFloat = 3;
  // Cells by (column, row), column-major.
  std::vector<eng::Ref<Piece>> board;
  int width = 0;
  int height = 0;
  int pieceWidth = 0;
  std::vector<AnimData> fillPieceAnim;
  std::vector<eng::Vec2> pieceCreatePos;

  void InitializePosition(int boardWidth, int boardHeight);
  eng::Task InitializeBoard(int boardWidth, int boardHeight);
  [[nodiscard]] eng::Vec3 GetPieceWorldPos(eng::Vec2 boardPos) const;
  Piece* InstantiatePiece(eng::Vec3 createPos);
  void CreatePiece(eng::Vec2 position);

  // The live piece in a cell, none when empty or off the board (snapshots, tests).
  [[nodiscard]] Piece* PieceAt(int x, int y) const;
  // The kinds the pieces show; empty cells before the fill.
  [[nodiscard]] BoardGrid Grid() const;

 protected:
  void Start() override;

 private:
  int boardWidth = 6;
  int boardHeight = 5;
};
