#include "art/pieces.hpp"

#include <mutex>
#include <optional>

#include "art/asset_names.hpp"
#include "art/raster.hpp"

namespace art {

namespace {

// The piece is tinted by multiplication, so it is drawn in greys: white is the kind's own colour,
// darker greys its shade. Kept bright overall so the palette reads true on the board.
void DrawPiece(Canvas& cv, bool sparkleStar) {
  const float s = kPieceSize;
  const V c{s / 2, s / 2};
  const RoundRect outer{c, 78, 78, 40};
  cv.Shadow(outer, Grey(0.0f, 0.35f), 8, {0, 5});
  // A thin dark edge keeps neighbouring pieces apart on the board.
  cv.Fill(Grow(outer, 3), Grey(0.30f));
  // Rim: lighter on top, darker at the bottom, like a bevelled gem.
  cv.Fill(outer, Linear{{0, 12}, {0, s - 10}, Grey(0.95f), Grey(0.55f)});
  const RoundRect face{c + V{0, -1}, 64, 63, 30};
  cv.Fill(face, Linear{{0, 26}, {0, s - 24}, Grey(0.90f), Grey(0.72f)});
  // The jewel: a round cabochon with its own rim and a light from the top left.
  const Circle jewel{c + V{0, 2}, 48};
  cv.Fill(Grow(jewel, 5), Grey(0.62f, 0.9f));
  cv.Fill(jewel, Radial{c + V{-16, -16}, 70, Grey(1.0f), Grey(0.68f)});
  cv.Fill(Sub(jewel, Move(jewel, {-8, -10})), Grey(0.55f, 0.45f), 5);
  // Gloss on the upper half of the jewel and on the rim's top.
  cv.Fill(Ellipse{c + V{-6, -22}, 32, 16, -0.35f},
          Linear{{0, c.y - 40}, {0, c.y - 6}, Grey(1.0f, 0.95f), Grey(1.0f, 0.1f)}, 2);
  cv.Fill(Stroke{Curve(c + V{-44, -68}, c + V{0, -76}, c + V{44, -68}), 6}, Grey(1.0f, 0.6f), 2);
  // Small sparkles (the star one would read as a symbol beside another symbol).
  if (sparkleStar) cv.Fill(Polygon{StarPoints(c + V{26, 22}, 4, 11, 2.5f), 0.5f}, Grey(1.0f, 0.9f));
  cv.Fill(Circle{c + V{-26, -34}, 5}, Grey(1.0f));
}

// A symbol stamped on the jewel: a light edge, then dark ink with a soft shine, so that it reads by
// brightness alone (the tint multiplies both, keeping the contrast for every kind and every eye).
template <class S>
void Stamp(Canvas& cv, const S& shape) {
  cv.Shadow(shape, Grey(0.0f, 0.35f), 4, {0, 3});
  cv.Fill(Canvas::Band(shape, 5), Solid{Grey(1.0f)});
  cv.Fill(shape, Linear{{0, 50}, {0, 130}, Grey(0.30f), Grey(0.14f)});
}

void DrawSymbol(Canvas& cv, int k) {
  const V c{kPieceSize / 2.0f, kPieceSize / 2.0f + 2};
  switch (k) {
    case 0: {  // flame: a round base with three tongues, the middle one tallest, and a hollow heart
      auto base = Circle{c + V{0, 14}, 22};
      auto mid = Polygon{{c + V{-14, 6}, c + V{2, -40}, c + V{14, 6}}, 1};
      auto left = Polygon{{c + V{-22, 16}, c + V{-31, -20}, c + V{-5, 2}}, 1};
      auto right = Polygon{{c + V{5, 2}, c + V{31, -26}, c + V{22, 16}}, 1};
      auto flame = Union(Union(base, mid, 6), Union(left, right), 5);
      // The inner flame, cut out: the base then reads as fire, not as a drop.
      auto inner = Union(Circle{c + V{0, 18}, 10}, Polygon{{c + V{-9, 14}, c + V{1, -10}, c + V{9, 14}}, 1}, 3);
      Stamp(cv, Sub(flame, inner));
      break;
    }
    case 1: {  // drop: one smooth point upward, a shine on its left
      auto drop =
          Union(Circle{c + V{0, 12}, 25}, Polygon{{c + V{-21, 1}, c + V{0, -38}, c + V{21, 1}}, 1}, 6);
      Stamp(cv, drop);
      cv.Fill(Ellipse{c + V{-10, 10}, 5, 9, -0.2f}, Grey(1.0f, 0.85f));
      break;
    }
    case 2: {  // leaf: a slanted almond with its vein and stem
      auto blade = Inter(Circle{c + V{-16, -16}, 40}, Circle{c + V{16, 16}, 40});
      Stamp(cv, Union(blade, Stroke{{c + V{14, 14}, c + V{30, 30}}, 7}));
      cv.Fill(Stroke{{c + V{-18, -18}, c + V{14, 14}}, 3}, Grey(1.0f, 0.9f));
      break;
    }
    case 3:  // star: five points
      Stamp(cv, Polygon{StarPoints(c + V{0, 2}, 5, 36, 16), 2});
      break;
    case 4:  // moon: a crescent opening to the upper right
      Stamp(cv, Sub(Circle{c, 35}, Circle{c + V{15, -11}, 28}));
      break;
    default: {  // heart
      auto lobes = Union(Circle{c + V{-13, -8}, 16}, Circle{c + V{13, -8}, 16});
      Stamp(cv, Union(lobes, Polygon{{c + V{-28, -3}, c + V{28, -3}, c + V{0, 30}}, 2}, 4));
      break;
    }
  }
}

// The symbol pieces share their body: it is drawn once, copied for each, and let go of once every
// symbol has had its copy (a symbol made again later draws it again).
Canvas SymbolPieceBody() {
  static std::mutex mu;
  static std::optional<Canvas> body;
  static int copies = 0;
  std::lock_guard lock(mu);
  if (!body) {
    body.emplace(kPieceSize, kPieceSize);
    DrawPiece(*body, false);
    copies = 0;
  }
  Canvas out = *body;
  if (++copies == kPieceSymbolCount) body.reset();
  return out;
}

}  // namespace

eng::Sprite MakePiece() {
  Canvas cv(kPieceSize, kPieceSize);
  DrawPiece(cv, true);
  return cv.ToSprite(asset_names::kPiece);
}

eng::Sprite MakePieceWithSymbol(int k) {
  Canvas cv = SymbolPieceBody();
  DrawSymbol(cv, k);
  return cv.ToSprite(asset_names::PieceSymbol(k));
}

eng::Sprite MakePieceGlow() {
  const float s = kPieceGlowSize;
  Canvas cv(kPieceGlowSize, kPieceGlowSize);
  const V c{s / 2, s / 2};
  // A bright ring with a wide halo on both sides.
  cv.Fill(Ring(RoundRect{c, 96, 96, 44}, 6), Grey(1.0f, 0.55f), 22);
  cv.Fill(Ring(RoundRect{c, 96, 96, 44}, 4), Grey(1.0f, 0.95f), 3);
  return cv.ToSprite(asset_names::kPieceGlow);
}

}  // namespace art
