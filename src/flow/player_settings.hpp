#pragma once
// The player's settings: the music and effects volumes (steps of 0 to 10), vibration on hits
// and combos, the route hint in battle and its length, the first battle's lesson, and the symbols on the
// pieces (the kinds told apart without colour). Kept in the engine's settings store, beside the saved
// progress and apart from it, and applied to the engine's mixer and vibration at once.
namespace eng {
class Engine;
}

namespace game {

struct PlayerSettings {
  static constexpr int kMaxVolume = 10;
  int musicVolume = kMaxVolume;  // the sound as the game has always had it
  int effectsVolume = kMaxVolume;
  bool vibration = true;
  // The best drag drawn over the board while the battle waits for a move; the player asks for it.
  bool hint = false;
  // Its length at most, in moves: みじかい, ふつう (when nothing else was chosen), ながい.
  static constexpr int kHintShort = 10;
  static constexpr int kHintNormal = 20;
  static constexpr int kHintLong = 50;
  int hintLength = kHintNormal;
  // The first battle's lesson has been shown (or skipped); あそびかた clears it.
  bool tutorialDone = false;
  bool symbols = true;  // read by the boards when their scene is built
};

// The stored settings (defaults for what is not stored; out-of-range values clamped).
PlayerSettings LoadSettings(eng::Engine& engine);
// Stores and applies them; the store is written at once (settings are changed one tap at a time).
void SaveSettings(eng::Engine& engine, const PlayerSettings& s);
// The volumes reach the mixer's channels; vibration is switched.
void ApplySettings(eng::Engine& engine, const PlayerSettings& s);

}  // namespace game
