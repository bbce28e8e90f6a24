#pragma once
// What the engine did that only tests and the headless runner look at: the clips started (the
// game's and the interface's) and the vibrations asked for. The test host, the runner and the
// browser page's test hooks attach one; without one the engine records nothing. Like the log, the
// histories keep the newest kHistoryKeep at least.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class EngineProbe {
 public:
  // --- told by the engine ------------------------------------------------------------------
  void NoteSoundPlayed(const std::string& clipName);
  void NoteUiSoundPlayed(const std::string& clipName);
  void NoteVibration(int ms);

  // --- read by tests and snapshots ----------------------------------------------------------
  // Names of the game's clips started since the previous call.
  std::vector<std::string> TakeSoundsPlayed();
  [[nodiscard]] const std::vector<std::string>& soundsPlayed() const { return sounds_; }
  // The interface's own sounds (a click, a piece picked up and let go, a screen change).
  [[nodiscard]] const std::vector<std::string>& uiSoundsPlayed() const { return uiSounds_; }
  // Those started since the previous call (snapshots).
  std::vector<std::string> TakeUiSoundsPlayed();
  // Both kinds, in the order they started.
  [[nodiscard]] const std::vector<std::string>& heard() const { return heard_; }
  [[nodiscard]] const std::vector<int>& vibrations() const { return vibrations_; }

 private:
  std::vector<std::string> sounds_;
  std::size_t soundsTaken_ = 0, uiSoundsTaken_ = 0;
  std::vector<std::string> uiSounds_, heard_;
  std::vector<int> vibrations_;
};

}  // namespace eng
