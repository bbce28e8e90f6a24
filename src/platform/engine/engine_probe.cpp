/*
 * Appends clip names and vibration lengths to histories trimmed after each addition, and hands out
 * new clip names from a remembered read position.
 */
#include "platform/engine/engine_probe.hpp"

#include "platform/core/bounded_history.hpp"

namespace eng {

void EngineProbe::NoteSoundPlayed(const std::string& clipName) {
  sounds_.push_back(clipName);
  heard_.push_back(clipName);
  // The read position goes along because dropping old names shifts the indices; heard_ has no such
  // position.
  KeepNewest(sounds_, &soundsTaken_);
  KeepNewest(heard_);
}

void EngineProbe::NoteUiSoundPlayed(const std::string& clipName) {
  uiSounds_.push_back(clipName);
  heard_.push_back(clipName);
  KeepNewest(uiSounds_, &uiSoundsTaken_);
  KeepNewest(heard_);
}

void EngineProbe::NoteVibration(int ms) {
  vibrations_.push_back(ms);
  KeepNewest(vibrations_);
}

namespace {

// With five names and taken at 3, this returns the last two and sets taken to 5, so an immediate
// second call returns none.
std::vector<std::string> TakeNewSounds(const std::vector<std::string>& all, std::size_t& taken) {
  std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(taken), all.end());
  taken = all.size();
  return out;
}

}  // namespace

std::vector<std::string> EngineProbe::TakeSoundsPlayed() { return TakeNewSounds(sounds_, soundsTaken_); }
std::vector<std::string> EngineProbe::TakeUiSoundsPlayed() { return TakeNewSounds(uiSounds_, uiSoundsTaken_); }

}  // namespace eng
