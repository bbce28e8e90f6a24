#include "platform/engine/engine_probe.hpp"

#include "platform/core/bounded_history.hpp"

namespace eng {

void EngineProbe::NoteSoundPlayed(const std::string& clipName) {
  sounds_.push_back(clipName);
  heard_.push_back(clipName);
  KeepNewest(sounds_, &soundsTaken_);
  KeepNewest(heard_);
}

void EngineProbe::NoteUiSoundPlayed(const std::string& clipName) {
  uiSounds_.push_back(clipName);
  heard_.push_back(clipName);
  KeepNewest(uiSounds_);
  KeepNewest(heard_);
}

void EngineProbe::NoteVibration(int ms) {
  vibrations_.push_back(ms);
  KeepNewest(vibrations_);
}

std::vector<std::string> EngineProbe::TakeSoundsPlayed() {
  std::vector<std::string> out(sounds_.begin() + static_cast<std::ptrdiff_t>(soundsTaken_), sounds_.end());
  soundsTaken_ = sounds_.size();
  return out;
}

}  // namespace eng
