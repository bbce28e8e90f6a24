#include "art/app_icon.hpp"

#include "art/raster.hpp"

namespace art {

namespace {

// One piece of the board in a kind's colour: rim, face and jewel, as on the board, simplified so that
// it still reads at 48 pixels.
void Piece(Canvas& cv, V c, float r, Col kind, float k) {
  const RoundRect outer{c, r, r, r * 0.5f};
  cv.Shadow(outer, Grey(0.0f, 0.4f), 8 * k, {0, 5 * k});
  cv.Fill(Grow(outer, 3 * k), Darker(kind, 0.55f));
  cv.Fill(outer, Linear{c + V{0, -r}, c + V{0, r}, Lighter(kind, 0.35f), Darker(kind, 0.25f)});
  const Circle jewel{c + V{0, 2 * k}, r * 0.6f};
  cv.Fill(Grow(jewel, 4 * k), Alpha(Darker(kind, 0.3f), 0.9f));
  cv.Fill(jewel, Radial{c + V{-r * 0.25f, -r * 0.25f}, r * 0.9f, Lighter(kind, 0.55f), kind});
  cv.Fill(Ellipse{c + V{-r * 0.1f, -r * 0.3f}, r * 0.38f, r * 0.18f, -0.35f}, Grey(1.0f, 0.7f), 2 * k);
}

}  // namespace

eng::Sprite MakeAppIcon(int size) {
  // Laid out on a 512 grid and scaled, so every size keeps the same picture.
  const float k = static_cast<float>(size) / 512.0f;
  Canvas cv(size, size);
  const V c{size / 2.0f, size / 2.0f};
  const RoundRect tile{c, 236 * k, 236 * k, 96 * k};
  cv.Fill(tile, Linear{{0, 0}, {0, static_cast<float>(size)}, Hex(0x4a3a8c), Hex(0x1c1538)});
  cv.Fill(Ring(tile, 6 * k), Hex(0xffd66b, 0.9f));
  cv.Fill(Circle{c, 200 * k}, Radial{c, 200 * k, Hex(0xffffff, 0.18f), Hex(0xffffff, 0.0f)}, 4 * k);
  const float r = 84 * k, d = 100 * k;
  Piece(cv, c + V{-d, -d}, r, Hex(0xe8605a), k);
  Piece(cv, c + V{d, -d}, r, Hex(0x2fa3b5), k);
  Piece(cv, c + V{-d, d}, r, Hex(0x7cc45a), k);
  Piece(cv, c + V{d, d}, r, Hex(0xf0c040), k);
  // A sparkle where the four meet: the combo.
  cv.Fill(Polygon{StarPoints(c, 4, 46 * k, 10 * k), 0.5f}, Grey(1.0f, 0.95f), 1.5f);
  return cv.ToSprite("app_icon");
}

}  // namespace art
