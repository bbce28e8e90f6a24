/*
 * Turns a piece's kind into a look: an optional symbol picture and a tint from one of two colour
 * tables, battle or title. Both kind setters store the kind first, because the sprite and colour
 * steps read it from the field. Awake looks up the image and box that the setters change, and
 * without them those changes are skipped. The template therefore adds both before the Piece
 * itself.
 */
#include "battle/piece.hpp"

#include "art/asset_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"

namespace {

using eng::Color;

bool BattleColor(PieceKind k, Color& out) {
  switch (k) {
    case PieceKind::Red:
      out = Color::Rgb8(225, 111, 108);
      return true;
    case PieceKind::Blue:
      out = Color::Rgb8(94, 177, 191);
      return true;
    case PieceKind::Green:
      out = Color::Rgb8(171, 225, 136);
      return true;
    case PieceKind::Yellow:
      out = Color::Rgb8(255, 217, 125);
      return true;
    case PieceKind::Black:
      out = Color::Rgb8(125, 132, 145);
      return true;
    case PieceKind::Magenta:
      out = Color::Rgb8(254, 201, 241);
      return true;
  }
  // Reached only by a value outside the six kinds; out stays untouched and SetColor keeps the
  // image's colour.
  return false;
}

// Yellow and Magenta keep the template's own colour on the title screen.
bool TitleColor(PieceKind k, float a, Color& out) {
  switch (k) {
    case PieceKind::Red:
      out = Color::Rgb8(155, 110, 104, a);
      return true;
    case PieceKind::Blue:
      out = Color::Rgb8(197, 188, 179, a);
      return true;
    case PieceKind::Green:
      out = Color::Rgb8(148, 159, 151, a);
      return true;
    case PieceKind::Black:
      out = Color::Rgb8(60, 50, 61, a);
      return true;
    default:
      return false;
  }
}

}  // namespace

void Piece::Awake() {
  thisImage = GetComponent<eng::Image>();
  thisRect = GetComponent<eng::LayoutBox>();
  deleteFlag = false;
}

void Piece::SetKind(PieceKind pieceKind) {
  kind = pieceKind;
  ShowKindSprite();
  SetColor();
}

void Piece::SetKindKestrinVer(PieceKind pieceKind) {
  kind = pieceKind;
  ShowKindSprite();
  SetColorKestrinVer();
}

void Piece::ShowKindSprite() {
  const auto i = static_cast<std::size_t>(kind);
  // An empty entry leaves the present sprite, so a piece without symbols keeps the template's
  // picture.
  if (thisImage && i < kindSprites.size() && kindSprites[i]) thisImage->sprite = kindSprites[i];
}

void Piece::SetSize(int size) {
  if (thisRect) thisRect->SetSize({static_cast<float>(size), static_cast<float>(size)});
}

// Call it after setting the kind: a colour found for the kind replaces the image's whole colour,
// this alpha included.
void Piece::SetPieceAlpha(float a) {
  if (thisImage) thisImage->color.a = a;
}

void Piece::SetColor() {
  Color c;
  if (thisImage && BattleColor(kind, c)) thisImage->color = c;
}

void Piece::SetColorKestrinVer() {
  Color c;
  if (thisImage && TitleColor(kind, alpha, c)) thisImage->color = c;
}

eng::Template PieceTemplate(bool symbols) {
  return [symbols](eng::Scene& scene) {
    eng::SceneObject* o = scene.CreateObject("Piece");
    o->AddComponent<eng::LayoutBox>(eng::Vec2{180, 180});
    o->AddComponent<eng::Image>(eng::Color{1, 1, 1, 1},
                                scene.engine().assets().GetSprite(asset_names::kPiece));
    auto* piece = o->AddComponent<Piece>();
    // The pictures are only stored here; one appears when a kind is next set.
    if (symbols)
      for (std::size_t k = 0; k < piece->kindSprites.size(); ++k)
        piece->kindSprites[k] =
            scene.engine().assets().GetSprite(PieceSymbolSpriteName(static_cast<PieceKind>(k)));
    return o;
  };
}

std::string PieceSymbolSpriteName(PieceKind k) {
  // The kind's number picks the name, so both lists must also agree in order, which this count
  // cannot check.
  static_assert(kPieceKindCount == asset_names::kPieceSymbolCount, "one symbol picture per kind");
  return asset_names::PieceSymbol(static_cast<int>(k));
}
