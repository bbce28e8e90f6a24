#pragma once
// One coloured tile: its kind, its deletion mark, and the colour, opacity and size of its image.
#include <array>
#include <string>

#include "battle/piece_kind.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/ui/ui_fwd.hpp"

class Piece : public eng::Component {
 public:
  bool deleteFlag = false;
  eng::Image* thisImage = nullptr;
  eng::LayoutBox* thisRect = nullptr;
  PieceKind kind = PieceKind::Red;
  float alpha = 0.5f;  // title pieces only
  // One picture per kind (its symbol on it), when the scene gives them; otherwise the template's
  // own picture stays and only the colour tells the kinds apart.
  std::array<eng::SpriteRef, kPieceKindCount> kindSprites{};

  void SetKind(PieceKind pieceKind);
  void SetKindKestrinVer(PieceKind pieceKind);
  [[nodiscard]] PieceKind GetKind() const { return kind; }
  void SetSize(int size);
  void SetPieceAlpha(float a);
  void SetColor();
  void SetColorKestrinVer();

 private:
  void ShowKindSprite();

 protected:
  void Awake() override;
};

// The piece template: a 180 x 180 box with the white "piece" picture and a Piece; with symbols,
// each kind shows its own picture ("piece_flame", ... in the order of the kinds).
eng::Template PieceTemplate(bool symbols = false);
std::string PieceSymbolSpriteName(PieceKind k);
