/*
 * Draws four small white pictures for particles, each on its own 64 by 64 canvas. Most have a
 * faint, soft shape laid down first and a brighter one over it, which gives a glow around a solid
 * core.
 */
#include "art/particles.hpp"

#include "art/asset_names.hpp"
#include "art/raster.hpp"

namespace art {

namespace {
constexpr float kC = kParticleSize / 2.0f;
const Col kWhite{1, 1, 1, 1};
}  // namespace

eng::Sprite MakeParticleDot() {
  Canvas cv(kParticleSize, kParticleSize);
  cv.Fill(Circle{{kC, kC}, 22}, Col{1, 1, 1, 0.6f}, 18);
  cv.Fill(Circle{{kC, kC}, 12}, kWhite, 6);
  return cv.ToSprite(asset_names::kParticleDot);
}

eng::Sprite MakeParticleStar() {
  Canvas cv(kParticleSize, kParticleSize);
  // The centre is 2 pixels low because a five-pointed star reaches 28 up but only about 22.7 down.
  const Polygon star{StarPoints({kC, kC + 2}, 5, 28, 12), 2};
  cv.Fill(Grow(star, 2), Col{1, 1, 1, 0.45f}, 6);
  cv.Fill(star, kWhite);
  return cv.ToSprite(asset_names::kParticleStar);
}

eng::Sprite MakeParticleSpark() {
  Canvas cv(kParticleSize, kParticleSize);
  cv.Fill(Circle{{kC, kC}, 14}, Col{1, 1, 1, 0.5f}, 14);
  cv.Fill(Polygon{StarPoints({kC, kC}, 4, 30, 5), 0.5f}, kWhite, 1.5f);
  // The smaller star is turned by an eighth of a circle, so its points fall between the long ones.
  cv.Fill(Polygon{StarPoints({kC, kC}, 4, 14, 4, 0.785398f), 0.5f}, Col{1, 1, 1, 0.8f}, 1.5f);
  return cv.ToSprite(asset_names::kParticleSpark);
}

eng::Sprite MakeParticleHeart() {
  Canvas cv(kParticleSize, kParticleSize);
  const V c{kC, kC - 2};
  const float r = 25;
  const auto heart = Union(
      Union(Circle{c + V{-r * 0.5f, -r * 0.25f}, r * 0.55f}, Circle{c + V{r * 0.5f, -r * 0.25f}, r * 0.55f}),
      Polygon{{c + V{-r, -r * 0.05f}, c + V{r, -r * 0.05f}, c + V{0, r}}, 1.5f}, r * 0.18f);
  cv.Fill(Grow(heart, 2), Col{1, 1, 1, 0.4f}, 5);
  cv.Fill(heart, kWhite);
  return cv.ToSprite(asset_names::kParticleHeart);
}

}  // namespace art
