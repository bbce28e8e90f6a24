/*
 * Paints small face parts and effects as stacked fills, so the order of the Fill calls decides
 * what covers what. Sizes follow the arguments, but the ink rims of eye and mouth stay 4 units
 * wide.
 */
#include "art/toon.hpp"

namespace art::toon {

void Eye(Canvas& cv, V c, float r, Col iris, V look) {
  const float rx = r * 0.74f;
  cv.Fill(Ellipse{c, rx + 4, r + 4}, kInk);
  cv.Fill(Ellipse{c, rx, r}, Col{1, 1, 1, 1});
  const V ic = c + V{look.x * r * 0.18f, look.y * r * 0.18f + r * 0.06f};
  const Ellipse irisShape{ic, rx * 0.86f, r * 0.9f};
  const Box b = irisShape.bounds();
  // Clipped to the white, or a sideways look would spill over the rim: with r = 50 and look.x = 1
  // the iris reaches 31.8 + 9 = 40.8, past rx = 37.
  cv.Fill(Inter(irisShape, Ellipse{c, rx, r}),
          Linear{{0, b.y0 + r * 0.2f}, {0, b.y1}, Darker(iris, 0.75f), Lighter(iris, 0.2f)});
  cv.Fill(Inter(Ellipse{ic, rx * 0.45f, r * 0.5f}, Ellipse{c, rx, r}), Alpha(kInk, 0.9f));
  // Two catch-lights make the eye look wet and lively.
  cv.Fill(Circle{ic + V{rx * 0.32f, -r * 0.36f}, r * 0.3f}, Col{1, 1, 1, 1});
  cv.Fill(Circle{ic + V{-rx * 0.34f, r * 0.38f}, r * 0.13f}, Col{1, 1, 1, 0.95f});
}

void Blush(Canvas& cv, V c, float rx, float ry, float a) { cv.Fill(Ellipse{c, rx, ry}, Hex(0xff7f9a, a), 8); }

void OpenMouth(Canvas& cv, V c, float w, float h) {
  // A D-shaped mouth: flat on top, round below, with a tongue.
  const auto mouth =
      Inter(Ellipse{c + V{0, 0}, w * 0.5f, h}, RoundRect{c + V{0, h * 0.5f}, w * 0.6f, h * 0.5f, 0});
  cv.Fill(Grow(mouth, 4), kInk);
  cv.Fill(mouth, Hex(0x8c2a3c));
  // The tongue's centre lies below the mouth, so the clip leaves only its upper cap.
  cv.Fill(Inter(Circle{c + V{0, h * 1.05f}, w * 0.34f}, mouth), Hex(0xff8a9a));
}

void Smile(Canvas& cv, V c, float w, float depth, float width) {
  cv.Fill(Stroke{Curve(c + V{-w * 0.5f, 0}, c + V{0, depth * 2}, c + V{w * 0.5f, 0}), width}, kInk);
}

// Draw it before the character, since the translucent fill tints whatever is already there.
void GroundShadow(Canvas& cv, V c, float rx, float ry) {
  cv.Fill(Ellipse{c, rx, ry}, Col{0.1f, 0.05f, 0.2f, 0.28f}, 14);
}

void Sparkle(Canvas& cv, V c, float r, Col col) {
  cv.Fill(Polygon{StarPoints(c, 4, r, r * 0.22f), 0.5f}, col, 1.2f);
}

}  // namespace art::toon
