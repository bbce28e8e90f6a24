#pragma once
// Drawing habits shared by the characters: outlined body parts with a soft shade and a gloss,
// big shiny eyes, blush and mouths. Everything is drawn on an art::Canvas.
#include <vector>

#include "art/raster.hpp"

namespace art::toon {

inline constexpr Col kInk = Hex(0x3b2747);

// An outlined part lit from the top left: gradient fill, a darker crescent at the lower right.
template <class S>
void Part(Canvas& cv, const S& s, Col base, float outline = 6, float shade = 0.22f) {
  const Box b = s.bounds();
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (outline > 0) cv.Fill(Canvas::Band(s, outline), Darker(base, 0.72f));
  cv.Fill(s, Linear{{0, b.y0}, {0, b.y1}, Lighter(base, 0.28f), base});
  if (shade > 0) cv.Fill(Sub(s, Move(s, V{-w * 0.07f, -h * 0.09f})), Alpha(Darker(base, shade), 0.75f), 4);
}

// Mirrors points across the vertical centre line of a picture `width` wide (pairs of wings, ears,
// horns).
inline std::vector<V> Mirror(std::vector<V> pts, float width) {
  for (V& p : pts) p.x = width - p.x;
  return pts;
}

// A soft white gloss spot.
inline void Gloss(Canvas& cv, V c, float rx, float ry, float rot = -0.5f, float a = 0.65f) {
  cv.Fill(Ellipse{c, rx, ry, rot}, Col{1, 1, 1, a}, 3);
}

// A big sparkly eye of radius r (its height); look moves the iris a little.
void Eye(Canvas& cv, V c, float r, Col iris, V look = {0, 0});
// Pink cheeks.
void Blush(Canvas& cv, V c, float rx, float ry, float a = 0.5f);
// A smiling open mouth, w wide and h deep.
void OpenMouth(Canvas& cv, V c, float w, float h);
// A small line smile.
void Smile(Canvas& cv, V c, float w, float depth, float width = 6);
// A ground shadow under a character.
void GroundShadow(Canvas& cv, V c, float rx, float ry);
// A sparkle (four-pointed star).
void Sparkle(Canvas& cv, V c, float r, Col col);

}  // namespace art::toon
