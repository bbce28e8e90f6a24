#pragma once
// Particle pictures ("particle_dot", "particle_star", "particle_spark", "particle_heart"; white, tinted by
// the emitter) and the battle's particle presets ("fx_...").
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/sprite.hpp"
#include "platform/media/particle_preset.hpp"

namespace art {

inline constexpr int kParticleSize = 64;

eng::Sprite MakeParticleDot();
eng::Sprite MakeParticleStar();
eng::Sprite MakeParticleSpark();
eng::Sprite MakeParticleHeart();

// Every particle preset with its name.
std::vector<std::pair<std::string, eng::ParticlePreset>> ParticlePresets();

}  // namespace art
