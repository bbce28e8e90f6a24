#pragma once
// Short sound effects ("se_..."), each made on demand by name.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace art {

// The names of every sound effect that MakeSoundEffect knows.
const std::vector<std::string>& SoundEffectNames();
// An unknown name gives a short click, named as asked.
eng::AudioClip MakeSoundEffect(const std::string& name);

}  // namespace art
