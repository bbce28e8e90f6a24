/*
 * Paints four portrait backdrops from code, each on a Canvas 270 wide and as high as the caller
 * asks, and hands it back as a named sprite. The painting runs back to front: a gradient floods
 * the canvas, then shapes go over it, so moving a call changes what covers what. Extra height
 * becomes an offset or a longer gradient, depending on which part of the picture has to stay put.
 * Scattered details draw from one generator per picture with a fixed seed, so an added or removed
 * draw shifts all the details after it.
 */
#include "art/backgrounds.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/asset_names.hpp"
#include "art/raster.hpp"
#include "art/toon.hpp"

namespace art {
namespace {

constexpr float kW = kBackgroundWidth;

void Cloud(Canvas& cv, V c, float s, float a) {
  // The three puffs are joined into one shape and filled once; separate translucent fills would
  // show denser patches where they overlap. Offsets, radii and blend widths are all multiplied by
  // s, so a small cloud keeps the proportions of a large one.
  const auto shape = Union(Union(Ellipse{c, 34 * s, 13 * s}, Circle{c + V{-10 * s, -8 * s}, 14 * s}, 6 * s),
                           Circle{c + V{10 * s, -11 * s}, 17 * s}, 6 * s);
  cv.Fill(shape, Col{1, 1, 1, a}, 1.5f);
}

void SunRays(Canvas& cv, V c, int n, Col col) { cv.Flood(art::Rays{c, n, col}); }

// Any height other than 480 gets the tall name, so two different tall heights would share one
// name.
std::string Named(const char* name, int height) {
  return height == kBackgroundHeight ? name : asset_names::Tall(name);
}

void Dots(Canvas& cv, float kH, Col col, float spacing, float r) {
  // Both loops run past the far edges so the pattern isn't cut short. At height 480 and spacing
  // 30, rows go from 0 to 16 and columns from 0 to 9. Odd rows move right by half a spacing, here
  // 15.
  for (int row = 0; row * spacing < kH + spacing; ++row)
    for (int k = 0; k * spacing < kW + spacing; ++k) {
      const float x = k * spacing + (row % 2) * spacing * 0.5f, y = row * spacing;
      cv.Fill(Circle{{x, y}, r}, col, 1.2f);
    }
}

}  // namespace

// For height 630, d is 150. Hills, grass and board add all of it, while the sun and clouds add
// half and so stay spread over the taller sky.
eng::Sprite MakeBattleBackground(int height) {
  // A taller picture keeps the board's side where it is from the bottom: the sky grows above.
  const float kH = static_cast<float>(height), d = kH - kBackgroundHeight;
  Canvas cv(kBackgroundWidth, height);
  // Sky over the upper half, where the fighters stand.
  cv.Flood(Linear{{0, 0}, {0, 250 + d}, Hex(0x7ec8ff), Hex(0xe4f6ff)});
  cv.Fill(Circle{{214, 52 + d / 2}, 26}, Hex(0xfff6c2, 0.9f), 14);
  cv.Fill(Circle{{214, 52 + d / 2}, 18}, Hex(0xfffbe6));
  Cloud(cv, {60, 60 + d / 2}, 1.0f, 0.9f);
  Cloud(cv, {190, 110 + d / 2}, 0.8f, 0.8f);
  Cloud(cv, {110, 150 + d / 2}, 0.6f, 0.7f);
  cv.Fill(Ellipse{{60, 250 + d}, 120, 56}, Hex(0x9edb8a));
  cv.Fill(Ellipse{{230, 255 + d}, 130, 64}, Hex(0x8fd27c));
  cv.Fill(Ellipse{{140, 280 + d}, 200, 50}, Hex(0x7cc56a));
  cv.Fill(RoundRect{{135, 300 + d}, 200, 24, 0},
          Linear{{0, 280 + d}, {0, 324 + d}, Hex(0x78c366), Hex(0x5fae57)});
  Rng rng(7);
  for (int i = 0; i < 40; ++i) {
    // The roots stay inside the grass band, which spans 276 to 324 before d is added.
    const float x = rng.Range(0, kW), y = rng.Range(278, 318) + d;
    cv.Fill(Stroke{{{x, y}, {x + rng.Range(-2, 2), y - rng.Range(4, 8)}}, 1.6f}, Hex(0x4e9a48, 0.7f));
  }
  for (int i = 0; i < 8; ++i)
    cv.Fill(Circle{{rng.Range(0, kW), rng.Range(282, 318) + d}, 2.2f},
            i % 2 ? Hex(0xffffff, 0.9f) : Hex(0xffd5e6, 0.9f));
  // The board's side: a calm dark panel so the pieces stand out.
  cv.Fill(RoundRect{{135, 402 + d}, 200, 80, 0}, Linear{{0, 322 + d}, {0, kH}, Hex(0x3b3566), Hex(0x231f43)});
  for (int row = 0; row < 6; ++row)
    for (int k = 0; k < 8; ++k) {
      const V c{k * 36.0f + (row % 2) * 18.0f, 336 + d + row * 28.0f};
      cv.Fill(Polygon{{c + V{0, -6}, c + V{6, 0}, c + V{0, 6}, c + V{-6, 0}}}, Col{1, 1, 1, 0.05f});
    }
  // This strip spans 321 to 327 and hides the seam where the panel, starting at 322, overlaps the
  // grass ending at 324.
  cv.Fill(RoundRect{{135, 324 + d}, 200, 3, 0}, Hex(0xffe6a8));
  return cv.ToSprite(Named(asset_names::kBgBattle, height));
}

eng::Sprite MakeTitleBackground(int height) {
  // Seen from the middle: a taller picture grows at both ends.
  const float kH = static_cast<float>(height), d = (kH - kBackgroundHeight) / 2;
  Canvas cv(kBackgroundWidth, height);
  cv.Flood(Linear{{0, 0}, {0, kH}, Hex(0xffb3d1), Hex(0xffe7a8)});
  SunRays(cv, {135, 150 + d}, 16, Col{1, 1, 1, 0.18f});
  cv.Fill(Circle{{135, 150 + d}, 110}, Col{1, 1, 1, 0.35f}, 60);
  Rng rng(3);
  for (int i = 0; i < 18; ++i) {
    const V c{rng.Range(0, kW), rng.Range(0, kH)};
    const float r = rng.Range(4, 14);
    cv.Fill(Circle{c, r}, Col{1, 1, 1, 0.25f}, 1.5f);
    // The highlight stays inside its bubble at any size: for r = 10 it sits 3.5 left and up with
    // radius 2.5, so it reaches about 7.5 from the centre.
    cv.Fill(Circle{c + V{-r * 0.35f, -r * 0.35f}, r * 0.25f}, Col{1, 1, 1, 0.6f});
  }
  for (int i = 0; i < 14; ++i)
    toon::Sparkle(cv, {rng.Range(0, kW), rng.Range(0, kH)}, rng.Range(3, 7), Col{1, 1, 1, 0.9f});
  return cv.ToSprite(Named(asset_names::kBgTitle, height));
}

eng::Sprite MakeMenuBackground(int height) {
  const float kH = static_cast<float>(height);
  Canvas cv(kBackgroundWidth, height);
  cv.Flood(Linear{{0, 0}, {0, kH}, Hex(0x9fe3e0), Hex(0xc9d8ff)});
  // Wide soft diagonal stripes.
  cv.Flood([](V p) {
    // A stripe repeats every 40 pixels across, and going down 2 shifts it right by 1. Taking off
    // the floor brings u into 0 to 1, also where x - y / 2 is negative.
    float u = (p.x - p.y * 0.5f) / 40.0f;
    u -= std::floor(u);
    // Horizontal distance in pixels to the nearer side of the stripe, which fills u from 0 to
    // 0.45. At u = 0.25 it is 8, full strength; at u = 0.5 it is -2, nothing. The clamp below
    // turns the last pixel into a soft edge.
    const float edge = std::min(u, 0.45f - u) * 40.0f;
    return Col{1, 1, 1, 0.10f * std::clamp(edge + 0.5f, 0.0f, 1.0f)};
  });
  Dots(cv, kH, Col{1, 1, 1, 0.28f}, 30, 3.5f);
  return cv.ToSprite(Named(asset_names::kBgMenu, height));
}

eng::Sprite MakeGachaBackground(int height) {
  // Seen from the top: the glow stays where it is, the starry night grows below.
  const float kH = static_cast<float>(height);
  Canvas cv(kBackgroundWidth, height);
  cv.Flood(Radial{{135, 200}, 330, Hex(0x8a5ae8), Hex(0x2a1656)});
  SunRays(cv, {135, 200}, 20, Hex(0xffe08a, 0.10f));
  cv.Fill(Circle{{135, 200}, 90}, Hex(0xffe9a8, 0.35f), 70);
  Rng rng(5);
  for (int i = 0; i < 40; ++i) {
    const V c{rng.Range(0, kW), rng.Range(0, kH)};
    if (i % 3 == 0)
      toon::Sparkle(cv, c, rng.Range(3, 8), Hex(0xfff1b8, 0.95f));
    else
      cv.Fill(Circle{c, rng.Range(0.8f, 1.8f)}, Col{1, 1, 1, rng.Range(0.4f, 0.9f)});
  }
  return cv.ToSprite(Named(asset_names::kBgGacha, height));
}

}  // namespace art
