#pragma once
// One coloured tile: its kind, its deletion mark, and the colour, opacity and size of its image.
#include "battle/piece_kind.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"

namespace eng {
class Image;
class LayoutBox;
}  // namespace eng

class Piece : public eng::Component {
 public:
  bool deleteFlag = false;
  eng::Image* thisImage = nullptr;
  eng::LayoutBox* thisRect = nullptr;
  PieceKind kind = PieceKind::Red;
  float alpha = 0.5f;  // title pieces only

  void SetKind(PieceKind pieceKind);
  void SetKindKestrinVer(PieceKind pieceKind);
  [[nodiscard]] PieceKind GetKind() const { return kind; }
  void SetSize(int size);
  void SetPieceAlpha(float a);
  void SetColor();
  void SetColorKestrinVer();

 protected:
  void Awake() override;
};

// The piece template: a 180 x 180 box with the white "piece" picture and a Piece.
eng::Template PieceTemplate();
