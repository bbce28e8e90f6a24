/*
 * Draws the button icons, store badges and card panel, each from its own fixed coordinates on a
 * new canvas, and returns them as named sprites. Borders come either from the shared Part helper
 * or from laying a larger dark shape under a smaller coloured one, so the larger must go first.
 * The functions share no state and can be called in any order.
 */
#include "art/icons.hpp"

#include "art/asset_names.hpp"
#include "art/raster.hpp"
#include "art/toon.hpp"

namespace art {
namespace {

using toon::Part;

// A heart of half-width r centred at c (the dip at the top).
auto HeartShape(V c, float r) {
  // Two round lobes and a downward triangle are blended into one outline. Every length is a
  // multiple of r: for r = 54 the lobes have radius 29.7 and centres 54 apart, so they overlap and
  // leave the dip between them.
  return Union(
      Union(Circle{c + V{-r * 0.5f, -r * 0.25f}, r * 0.55f}, Circle{c + V{r * 0.5f, -r * 0.25f}, r * 0.55f}),
      Polygon{{c + V{-r * 1.0f, -r * 0.05f}, c + V{r * 1.0f, -r * 0.05f}, c + V{0, r * 1.0f}}, r * 0.06f},
      r * 0.18f);
}

}  // namespace

eng::Sprite MakeIconAttack() {
  Canvas cv(kIconSize, kIconSize);
  const float a = -0.785398f;  // the blade points to the top right
  // These two directions carry the whole sword: dir is about (0.71, -0.71) along the blade and
  // side about (0.71, 0.71) across it. The points below are built from them and hilt, so a change
  // of angle or position moves all the parts together.
  const V dir = Rotate(V{0, -1}, -a), side = Rotate(V{1, 0}, -a);
  const V hilt{40, 88};
  // With a length of 96 the tip comes to about (108, 20), which leaves room for the outline within
  // the 128 square.
  const V tip = hilt + dir * 96;
  const Polygon blade{
      {hilt + side * 11, tip - dir * 16 + side * 11, tip, tip - dir * 16 - side * 11, hilt - side * 11}, 1};
  cv.Fill(Grow(blade, 5), toon::kInk);
  cv.Fill(blade, Linear{hilt + side * 11, hilt - side * 11, Hex(0xffffff), Hex(0xa9b9d6)});
  cv.Fill(Stroke{{hilt + dir * 8, tip - dir * 14}, 3}, Hex(0xffffff, 0.8f));
  // The guard is painted over the blade's flat lower end; grip and pommel then go the other way,
  // along -dir.
  Part(cv, Stroke{{hilt - side * 26, hilt + side * 26}, 14}, Hex(0xffc83a), 5, 0);
  Part(cv, Stroke{{hilt, hilt - dir * 24}, 12}, Hex(0x9a5b36), 5, 0);
  Part(cv, Circle{hilt - dir * 30, 9}, Hex(0xffc83a), 5, 0);
  return cv.ToSprite(asset_names::kIconAttack);
}

eng::Sprite MakeIconHeal() {
  Canvas cv(kIconSize, kIconSize);
  const auto heart = HeartShape({64, 62}, 54);
  Part(cv, heart, Hex(0xff6f91), 6, 0.2f);
  toon::Gloss(cv, {40, 40}, 14, 8, -0.6f, 0.7f);
  // The bars are joined before filling, giving one plus sign 44 across with arms 16 thick.
  const auto cross = Union(RoundRect{{64, 64}, 8, 22, 3}, RoundRect{{64, 64}, 22, 8, 3});
  cv.Fill(cross, Hex(0xffffff));
  return cv.ToSprite(asset_names::kIconHeal);
}

eng::Sprite MakeIconShare() {
  Canvas cv(kIconSize, kIconSize);
  const V a{92, 28}, b{32, 64}, c{92, 100};
  const Col ink = toon::kInk, col = Hex(0x3fc4b0);
  // Dark at 18 under colour at 8 leaves 5 of ink on each side. The discs come later and cover the
  // ends and the bend.
  cv.Fill(Stroke{{a, b, c}, 18}, ink);
  cv.Fill(Stroke{{a, b, c}, 8}, col);
  for (V p : {a, b, c}) Part(cv, Circle{p, 19}, col, 5, 0.15f);
  return cv.ToSprite(asset_names::kIconShare);
}

eng::Sprite MakeIconCamera() {
  Canvas cv(kIconSize, kIconSize);
  const Col body = Hex(0x5a6e8c);
  // The bump reaches down to y = 46 and the body starts at 32, so the body has to follow to hide
  // its lower part.
  Part(cv, RoundRect{{64, 34}, 20, 12, 5}, Darker(body, 0.2f), 5, 0);
  Part(cv, RoundRect{{64, 70}, 54, 38, 14}, body, 5, 0.15f);
  Part(cv, Circle{{64, 72}, 26}, Hex(0xe9eef5), 5, 0);
  // The gradient is centred 6 left of and above the lens, at the same point as the white glint
  // below, so the light seems to come from one side.
  cv.Fill(Circle{{64, 72}, 17}, Radial{{58, 66}, 20, Hex(0x6fb6ff), Hex(0x1c3a6e)});
  cv.Fill(Circle{{58, 66}, 5}, Hex(0xffffff, 0.9f));
  cv.Fill(Circle{{100, 50}, 5}, Hex(0xffd54a));
  return cv.ToSprite(asset_names::kIconCamera);
}

eng::Sprite MakeIconLink() {
  Canvas cv(kIconSize, kIconSize);
  const Col col = Hex(0x4f8ff7);
  // The corner radius equals the half height of 17, which makes each link a pill.
  const RoundRect l1{{48, 76}, 34, 17, 17, -0.785398f};
  const RoundRect l2{{80, 52}, 34, 17, 17, -0.785398f};
  // One link is finished before the other starts, so the second lies over the first where they
  // cross.
  for (const RoundRect& l : {l1, l2}) {
    cv.Fill(Ring(l, 20), toon::kInk);
    cv.Fill(Ring(l, 10), col);
  }
  return cv.ToSprite(asset_names::kIconLink);
}

eng::Sprite MakeIconLock() {
  Canvas cv(kIconSize, kIconSize);
  const RoundRect shackle{{64, 46}, 26, 30, 26};
  // The clip keeps only the part of the shackle above y = 70. The lock's body begins at 50 and is
  // drawn later, so the cut ends are out of sight.
  cv.Fill(Inter(Ring(shackle, 22), RoundRect{{64, 40}, 60, 30, 0}), toon::kInk);
  cv.Fill(Inter(Ring(shackle, 11), RoundRect{{64, 40}, 60, 30, 0}), Hex(0xc3cbd6));
  const Col gold = Hex(0xffc53d);
  Part(cv, RoundRect{{64, 84}, 44, 34, 12}, gold, 5, 0.2f);
  cv.Fill(Circle{{64, 80}, 9}, toon::kInk);
  cv.Fill(RoundRect{{64, 94}, 4, 10, 2}, toon::kInk);
  toon::Gloss(cv, {40, 66}, 12, 5, 0, 0.6f);
  return cv.ToSprite(asset_names::kIconLock);
}

// Store badges: a dark pill with our own simple mark at the left; the scene writes the label beside it.
eng::Sprite MakeBadgePlay() {
  Canvas cv(kBadgeWidth, kBadgeHeight);
  cv.Fill(RoundRect{{150, 48}, 146, 44, 20}, Hex(0xd0d4dc));
  // Smaller by 3 on each side than the light pill beneath, which stays visible as a thin rim.
  cv.Fill(RoundRect{{150, 48}, 143, 41, 18}, Linear{{0, 6}, {0, 90}, Hex(0x2c2f38), Hex(0x15171d)});
  cv.Fill(Circle{{52, 48}, 30}, Linear{{0, 18}, {0, 78}, Hex(0x7be08c), Hex(0x27b05a)});
  cv.Fill(Polygon{{{42, 32}, {42, 64}, {68, 48}}, 3}, Col{1, 1, 1, 1});
  // Two bars share the centre x = 180: the first at y = 34 with half width 80 and opacity 0.85,
  // the second at 62 with 60 and 0.5.
  for (int i = 0; i < 2; ++i)
    cv.Fill(RoundRect{{180, 34.0f + i * 28}, 80.0f - i * 20, 6, 6}, Col{1, 1, 1, 0.85f - i * 0.35f});
  return cv.ToSprite(asset_names::kBadgePlay);
}

eng::Sprite MakeBadgeAppStore() {
  Canvas cv(kBadgeWidth, kBadgeHeight);
  cv.Fill(RoundRect{{150, 48}, 146, 44, 20}, Hex(0xd0d4dc));
  cv.Fill(RoundRect{{150, 48}, 143, 41, 18}, Linear{{0, 6}, {0, 90}, Hex(0x2c2f38), Hex(0x15171d)});
  cv.Fill(Circle{{52, 48}, 30}, Linear{{0, 18}, {0, 78}, Hex(0x6cc7ff), Hex(0x2f6bff)});
  // A shopping bag mark.
  cv.Fill(RoundRect{{52, 56}, 16, 13, 3}, Col{1, 1, 1, 1});
  // The handle is the upper part of a ring, cut off at y = 44, just below the bag's top edge at
  // 43, so the two join without a gap.
  cv.Fill(Inter(Ring(Circle{{52, 42}, 9}, 4), RoundRect{{52, 36}, 14, 8, 0}), Col{1, 1, 1, 1});
  for (int i = 0; i < 2; ++i)
    cv.Fill(RoundRect{{180, 34.0f + i * 28}, 80.0f - i * 20, 6, 6}, Col{1, 1, 1, 0.85f - i * 0.35f});
  return cv.ToSprite(asset_names::kBadgeAppStore);
}

eng::Sprite MakeFramePanel() {
  Canvas cv(kPanelSize, kPanelSize);
  const RoundRect outer{{128, 128}, 124, 124, 36};
  // The shadow goes first, under the panel. The panel stops 4 short of the canvas edge, which
  // leaves the shadow some room to show.
  cv.Shadow(outer, Col{0.1f, 0.05f, 0.2f, 0.3f}, 6, {0, 2});
  cv.Fill(outer, Hex(0x7a5c8f));
  // Inset by 6, with the corner radius cut from 36 to 31 so the border keeps a nearly even width
  // round the corners.
  cv.Fill(RoundRect{{128, 128}, 118, 118, 31}, Linear{{0, 10}, {0, 246}, Hex(0xfffaf0), Hex(0xffeccf)});
  cv.Fill(Ring(RoundRect{{128, 128}, 108, 108, 24}, 3), Hex(0xf2c98a, 0.8f));
  return cv.ToSprite(asset_names::kFramePanel);
}

}  // namespace art
