/*
 * Moves the player's settings between a plain struct, the engine's settings store and the running
 * engine. LoadSettings only reads: the values take effect once ApplySettings gets them.
 * SaveSettings does both, writing the store first and then applying the same struct.
 */
#include "flow/player_settings.hpp"

#include <algorithm>

#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"

namespace game {

namespace {
// Saved values are found by these names; after a rename the old value is no longer read and the
// default takes its place.
constexpr const char* kMusicKey = "musicVolume";
constexpr const char* kEffectsKey = "effectsVolume";
constexpr const char* kVibrationKey = "vibration";
constexpr const char* kHintKey = "hint";
constexpr const char* kHintLengthKey = "hintLength";
constexpr const char* kTutorialDoneKey = "tutorialDone";
constexpr const char* kSymbolsKey = "pieceSymbols";

// A missing volume reads as 10; a stored 14 also becomes 10 and a stored -3 becomes 0.
int Volume(const eng::ProgressStore& store, const char* key) {
  return std::clamp(store.GetInt(key, PlayerSettings::kMaxVolume), 0, PlayerSettings::kMaxVolume);
}

// Volume 7 becomes 0.7. Without the casts, integer division would turn each step below 10 into
// silence.
float Gain(int volume) { return static_cast<float>(volume) / static_cast<float>(PlayerSettings::kMaxVolume); }
}  // namespace

PlayerSettings LoadSettings(eng::Engine& engine) {
  const eng::ProgressStore& store = engine.settings();
  PlayerSettings s;
  s.musicVolume = Volume(store, kMusicKey);
  s.effectsVolume = Volume(store, kEffectsKey);
  // The fallbacks for the switches repeat the struct's initial values, so change both together.
  s.vibration = store.GetInt(kVibrationKey, 1) != 0;
  s.hint = store.GetInt(kHintKey, 0) != 0;
  const int length = store.GetInt(kHintLengthKey, PlayerSettings::kHintNormal);
  // Any length other than 10 or 50 leaves the struct's normal 20.
  if (length == PlayerSettings::kHintShort || length == PlayerSettings::kHintLong) s.hintLength = length;
  s.tutorialDone = store.GetInt(kTutorialDoneKey, 0) != 0;
  s.symbols = store.GetInt(kSymbolsKey, 1) != 0;
  return s;
}

void SaveSettings(eng::Engine& engine, const PlayerSettings& s) {
  eng::ProgressStore& store = engine.settings();
  store.SetInt(kMusicKey, std::clamp(s.musicVolume, 0, PlayerSettings::kMaxVolume));
  store.SetInt(kEffectsKey, std::clamp(s.effectsVolume, 0, PlayerSettings::kMaxVolume));
  store.SetInt(kVibrationKey, s.vibration ? 1 : 0);
  store.SetInt(kHintKey, s.hint ? 1 : 0);
  store.SetInt(kHintLengthKey, s.hintLength);
  store.SetInt(kTutorialDoneKey, s.tutorialDone ? 1 : 0);
  store.SetInt(kSymbolsKey, s.symbols ? 1 : 0);
  store.Flush();
  ApplySettings(engine, s);
}

// Clamps again because the struct may come straight from a caller and not from LoadSettings.
void ApplySettings(eng::Engine& engine, const PlayerSettings& s) {
  engine.SetChannelGain(eng::AudioChannel::Music,
                        Gain(std::clamp(s.musicVolume, 0, PlayerSettings::kMaxVolume)));
  engine.SetChannelGain(eng::AudioChannel::Effects,
                        Gain(std::clamp(s.effectsVolume, 0, PlayerSettings::kMaxVolume)));
  engine.vibrationEnabled = s.vibration;
}

}  // namespace game
