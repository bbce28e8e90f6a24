#include "art/pieces.hpp"

#include "art/raster.hpp"

namespace art {

// The piece is tinted by multiplication, so it is drawn in greys: white is the kind's own colour,
// darker greys its shade. Kept bright overall so the palette reads true on the board.
eng::Sprite MakePiece() {
  const float s = kPieceSize;
  Canvas cv(kPieceSize, kPieceSize);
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
  // Small sparkles.
  cv.Fill(Polygon{StarPoints(c + V{26, 22}, 4, 11, 2.5f), 0.5f}, Grey(1.0f, 0.9f));
  cv.Fill(Circle{c + V{-26, -34}, 5}, Grey(1.0f));
  return cv.ToSprite("piece");
}

eng::Sprite MakePieceGlow() {
  const float s = kPieceGlowSize;
  Canvas cv(kPieceGlowSize, kPieceGlowSize);
  const V c{s / 2, s / 2};
  // A bright ring with a wide halo on both sides.
  cv.Fill(Ring(RoundRect{c, 96, 96, 44}, 6), Grey(1.0f, 0.55f), 22);
  cv.Fill(Ring(RoundRect{c, 96, 96, 44}, 4), Grey(1.0f, 0.95f), 3);
  return cv.ToSprite("piece_glow");
}

}  // namespace art
