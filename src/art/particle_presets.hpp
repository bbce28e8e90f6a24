#pragma once
// The particle presets ("fx_..."), one named row each: what the battle and the lottery emit.
#include <string>
#include <vector>

#include "platform/media/particle_preset.hpp"

namespace art {

struct NamedParticlePreset {
  std::string name;
  eng::ParticlePreset preset;
};

// Every particle preset, in the order they are registered.
const std::vector<NamedParticlePreset>& ParticlePresets();

}  // namespace art
