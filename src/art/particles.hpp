#pragma once
// Particle pictures ("particle_dot", "particle_star", "particle_spark", "particle_heart"; white, tinted by
// the emitter). The presets that use them are rows of particle_presets.
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kParticleSize = 64;

eng::Sprite MakeParticleDot();
eng::Sprite MakeParticleStar();
eng::Sprite MakeParticleSpark();
eng::Sprite MakeParticleHeart();

}  // namespace art
