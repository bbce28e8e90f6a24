#pragma once
// Every key of the player's settings, with its default and the values it takes. The defaults are
// the game as it has always played. A new setting is one constant here and one line in
// AllSettingKeys (setting_keys.cpp); the settings service, the command line's --settings and the
// recorded battles know it from there.
#include <string_view>
#include <vector>

namespace eng {

// A setting's key: its name in the settings store, its default and the values it may take.
struct SettingKey {
  std::string_view name;
  int def = 0;
  int min = 0;
  int max = 1;
  std::vector<int> choices;  // when not empty, the only values it takes (min and max span them)

  [[nodiscard]] bool Accepts(int v) const;
  // A stored value as the game uses it: clamped into the range, an unknown choice read as the default.
  [[nodiscard]] int Sanitized(int stored) const;
  bool operator==(const SettingKey& o) const { return name == o.name; }
};

// On or off (stored as 1 or 0; any other stored value than 0 reads as on).
struct SwitchKey : SettingKey {
  SwitchKey(std::string_view n, bool on) : SettingKey{n, on ? 1 : 0, 0, 1, {}} {}
};

// A whole number in a range, or one of a few choices.
struct NumberKey : SettingKey {
  NumberKey(std::string_view n, int d, int lo, int hi) : SettingKey{n, d, lo, hi, {}} {}
  NumberKey(std::string_view n, int d, std::vector<int> values);
};

namespace setting_keys {

inline constexpr int kMaxVolume = 10;
// The volumes in steps of 0 to 10, as the mixer's gain times ten.
inline const NumberKey kMusicVolume{"musicVolume", kMaxVolume, 0, kMaxVolume};
inline const NumberKey kEffectsVolume{"effectsVolume", kMaxVolume, 0, kMaxVolume};
// Vibration on hits and combos, where the device can vibrate.
inline const SwitchKey kVibration{"vibration", true};
// The route hint over the battle's board while it waits for a move; the player asks for it.
inline const SwitchKey kHint{"hint", false};
// The hint's route at most, in moves: みじかい, ふつう (the length of a hint switched on), ながい.
inline constexpr int kHintShort = 10;
inline constexpr int kHintNormal = 20;
inline constexpr int kHintLong = 50;
inline const NumberKey kHintLength{"hintLength", kHintNormal, {kHintShort, kHintNormal, kHintLong}};
// The symbols on the pieces (the kinds told apart without colour); read when a board is built.
inline const SwitchKey kPieceSymbols{"pieceSymbols", true};
// The ads option: off shows no ads at all (where the ads come from the simulated network).
inline const SwitchKey kAdsEnabled{"adsEnabled", true};
// The first battle's short lesson has been seen (or skipped); the settings' あそびかた clears it.
inline const SwitchKey kTutorialDone{"tutorialDone", false};
// The battle's pace in percent: its opening, exchanges, messages and their animations (never the
// countdown of a move).
inline const NumberKey kBattleSpeed{"battleSpeed", 100, {100, 150, 200}};
// The seconds of a move's countdown.
inline const NumberKey kMoveSeconds{"moveSeconds", 7, {7, 10, 15}};
// Moves by taps: take a piece, tap a neighbour to swap with it, tap the piece again to let it go.
inline const SwitchKey kTapMove{"tapMove", false};
// No screen shake and no full-screen flash; softer bursts.
inline const SwitchKey kReduceMotion{"reduceMotion", false};

}  // namespace setting_keys

// Every key, in the order of the settings screen.
const std::vector<const SettingKey*>& AllSettingKeys();
// The key of that name, or null.
const SettingKey* FindSettingKey(std::string_view name);

}  // namespace eng
