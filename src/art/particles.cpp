#include "art/particles.hpp"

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
  return cv.ToSprite("particle_dot");
}

eng::Sprite MakeParticleStar() {
  Canvas cv(kParticleSize, kParticleSize);
  const Polygon star{StarPoints({kC, kC + 2}, 5, 28, 12), 2};
  cv.Fill(Grow(star, 2), Col{1, 1, 1, 0.45f}, 6);
  cv.Fill(star, kWhite);
  return cv.ToSprite("particle_star");
}

eng::Sprite MakeParticleSpark() {
  Canvas cv(kParticleSize, kParticleSize);
  cv.Fill(Circle{{kC, kC}, 14}, Col{1, 1, 1, 0.5f}, 14);
  cv.Fill(Polygon{StarPoints({kC, kC}, 4, 30, 5), 0.5f}, kWhite, 1.5f);
  cv.Fill(Polygon{StarPoints({kC, kC}, 4, 14, 4, 0.785398f), 0.5f}, Col{1, 1, 1, 0.8f}, 1.5f);
  return cv.ToSprite("particle_spark");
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
  return cv.ToSprite("particle_heart");
}

std::vector<std::pair<std::string, eng::ParticlePreset>> ParticlePresets() {
  using eng::Color;
  using eng::ParticlePreset;
  std::vector<std::pair<std::string, ParticlePreset>> out;

  // The player's slash: hot white-gold sparks flung outward.
  out.emplace_back("fx_my_attack", ParticlePreset{.burst = 36,
                                                  .lifetime = 0.55f,
                                                  .lifetimeJitter = 0.15f,
                                                  .speed = 950,
                                                  .speedJitter = 350,
                                                  .gravity = -500,
                                                  .startSize = 70,
                                                  .endSize = 8,
                                                  .startColor = Color(1.0f, 0.97f, 0.75f, 1),
                                                  .endColor = Color(1.0f, 0.55f, 0.15f, 0),
                                                  .emitRadius = 30,
                                                  .sprite = "particle_spark"});

  // Enemy attacks (the battle's fallback list): a slime splash, a burst of stars, a cold crackle.
  out.emplace_back("fx_enemy_attack_1", ParticlePreset{.burst = 40,
                                                       .lifetime = 0.8f,
                                                       .lifetimeJitter = 0.25f,
                                                       .speed = 700,
                                                       .speedJitter = 300,
                                                       .angle = 90,
                                                       .spread = 160,
                                                       .gravity = -1600,
                                                       .startSize = 56,
                                                       .endSize = 16,
                                                       .startColor = Color(0.45f, 0.95f, 0.55f, 1),
                                                       .endColor = Color(0.15f, 0.6f, 0.35f, 0),
                                                       .emitRadius = 40,
                                                       .sprite = "particle_dot"});
  out.emplace_back("fx_enemy_attack_2", ParticlePreset{.burst = 30,
                                                       .lifetime = 0.7f,
                                                       .lifetimeJitter = 0.2f,
                                                       .speed = 800,
                                                       .speedJitter = 300,
                                                       .gravity = -700,
                                                       .startSize = 64,
                                                       .endSize = 10,
                                                       .startColor = Color(1.0f, 0.45f, 0.35f, 1),
                                                       .endColor = Color(1.0f, 0.85f, 0.2f, 0),
                                                       .emitRadius = 20,
                                                       .sprite = "particle_star"});
  out.emplace_back("fx_enemy_attack_3", ParticlePreset{.burst = 44,
                                                       .lifetime = 0.6f,
                                                       .lifetimeJitter = 0.2f,
                                                       .speed = 1000,
                                                       .speedJitter = 400,
                                                       .gravity = 0,
                                                       .startSize = 60,
                                                       .endSize = 0,
                                                       .startColor = Color(0.6f, 0.85f, 1.0f, 1),
                                                       .endColor = Color(0.55f, 0.35f, 1.0f, 0),
                                                       .emitRadius = 50,
                                                       .sprite = "particle_spark"});

  // Entrances: a rising shimmer for the hero, a purple puff for the enemy.
  out.emplace_back("fx_appear_me", ParticlePreset{.burst = 28,
                                                  .ratePerSecond = 20,
                                                  .duration = 0.6f,
                                                  .lifetime = 1.0f,
                                                  .lifetimeJitter = 0.3f,
                                                  .speed = 260,
                                                  .speedJitter = 120,
                                                  .angle = 90,
                                                  .spread = 70,
                                                  .gravity = 250,
                                                  .startSize = 44,
                                                  .endSize = 6,
                                                  .startColor = Color(0.7f, 0.9f, 1.0f, 1),
                                                  .endColor = Color(1.0f, 1.0f, 1.0f, 0),
                                                  .emitRadius = 90,
                                                  .sprite = "particle_star"});
  out.emplace_back("fx_appear_enemy", ParticlePreset{.burst = 40,
                                                     .lifetime = 1.1f,
                                                     .lifetimeJitter = 0.3f,
                                                     .speed = 380,
                                                     .speedJitter = 160,
                                                     .gravity = 120,
                                                     .startSize = 90,
                                                     .endSize = 150,
                                                     .startColor = Color(0.75f, 0.55f, 1.0f, 0.9f),
                                                     .endColor = Color(0.35f, 0.2f, 0.6f, 0),
                                                     .emitRadius = 120,
                                                     .sprite = "particle_dot"});

  // Victory: a big golden star burst. Defeat: grey-blue drops sinking away.
  out.emplace_back("fx_killed", ParticlePreset{.burst = 70,
                                               .lifetime = 1.4f,
                                               .lifetimeJitter = 0.1f,
                                               .speed = 1100,
                                               .speedJitter = 500,
                                               .gravity = -800,
                                               .startSize = 80,
                                               .endSize = 20,
                                               .startColor = Color(1.0f, 0.9f, 0.35f, 1),
                                               .endColor = Color(1.0f, 0.5f, 0.75f, 0),
                                               .emitRadius = 30,
                                               .sprite = "particle_star"});
  out.emplace_back("fx_dead", ParticlePreset{.burst = 40,
                                             .lifetime = 1.3f,
                                             .lifetimeJitter = 0.2f,
                                             .speed = 250,
                                             .speedJitter = 150,
                                             .angle = 90,
                                             .spread = 120,
                                             .gravity = -500,
                                             .startSize = 50,
                                             .endSize = 20,
                                             .startColor = Color(0.55f, 0.6f, 0.8f, 0.9f),
                                             .endColor = Color(0.2f, 0.2f, 0.35f, 0),
                                             .emitRadius = 120,
                                             .sprite = "particle_dot"});

  // Heals: hearts drifting upward, green for the hero, pink for the enemy.
  const ParticlePreset myHeal{.burst = 18,
                              .ratePerSecond = 14,
                              .duration = 0.5f,
                              .lifetime = 1.2f,
                              .lifetimeJitter = 0.3f,
                              .speed = 220,
                              .speedJitter = 100,
                              .angle = 90,
                              .spread = 60,
                              .gravity = 300,
                              .startSize = 60,
                              .endSize = 20,
                              .startColor = Color(0.55f, 1.0f, 0.6f, 1),
                              .endColor = Color(0.8f, 1.0f, 0.85f, 0),
                              .emitRadius = 100,
                              .sprite = "particle_heart"};
  out.emplace_back("fx_my_heal", myHeal);
  ParticlePreset enemyHeal = myHeal;
  enemyHeal.startColor = Color(1.0f, 0.55f, 0.75f, 1);
  enemyHeal.endColor = Color(1.0f, 0.85f, 0.9f, 0);
  out.emplace_back("fx_enemy_heal", enemyHeal);

  // A combo pop on the board, and the lottery's slow glitter.
  out.emplace_back("fx_combo", ParticlePreset{.burst = 16,
                                              .lifetime = 0.5f,
                                              .lifetimeJitter = 0.1f,
                                              .speed = 500,
                                              .speedJitter = 200,
                                              .gravity = -300,
                                              .startSize = 46,
                                              .endSize = 0,
                                              .startColor = Color(1.0f, 1.0f, 0.7f, 1),
                                              .endColor = Color(0.5f, 0.9f, 1.0f, 0),
                                              .emitRadius = 20,
                                              .sprite = "particle_spark"});
  out.emplace_back("fx_sparkle", ParticlePreset{.burst = 12,
                                                .ratePerSecond = 16,
                                                .duration = 0,
                                                .lifetime = 1.5f,
                                                .lifetimeJitter = 0.4f,
                                                .speed = 90,
                                                .speedJitter = 60,
                                                .gravity = -40,
                                                .startSize = 40,
                                                .endSize = 0,
                                                .startColor = Color(1.0f, 0.95f, 0.6f, 1),
                                                .endColor = Color(1.0f, 0.75f, 1.0f, 0),
                                                .emitRadius = 300,
                                                .sprite = "particle_star"});
  return out;
}

}  // namespace art
