/*
 * Holds the rules for which values a setting takes, and the one list through which settings are
 * found by name.
 */
#include "platform/services/setting_keys.hpp"

#include <algorithm>

namespace eng {

// The list must not be empty, as both ends are read from it; braces evaluate left to right, so
// they are read before the move.
NumberKey::NumberKey(std::string_view n, int d, std::vector<int> values)
    : SettingKey{n, d, *std::min_element(values.begin(), values.end()),
                 *std::max_element(values.begin(), values.end()), std::move(values)} {}

bool SettingKey::Accepts(int v) const {
  if (!choices.empty()) return std::find(choices.begin(), choices.end(), v) != choices.end();
  return v >= min && v <= max;
}

int SettingKey::Sanitized(int stored) const {
  // A choice is not rounded to its neighbour: a stored hintLength of 30 lies between 10 and 50 but
  // reads as 20, the default.
  if (!choices.empty()) return Accepts(stored) ? stored : def;
  // Clamping would turn -1 into off; here it reads as on.
  if (min == 0 && max == 1) return stored != 0 ? 1 : 0;  // a switch
  return std::clamp(stored, min, max);
}

const std::vector<const SettingKey*>& AllSettingKeys() {
  using namespace setting_keys;
  static const std::vector<const SettingKey*> all{
      &kMusicVolume, &kEffectsVolume, &kVibration,   &kHint,        &kHintLength, &kPieceSymbols,
      &kAdsEnabled,  &kTutorialDone,  &kBattleSpeed, &kMoveSeconds, &kTapMove,    &kReduceMotion,
  };
  return all;
}

const SettingKey* FindSettingKey(std::string_view name) {
  for (const SettingKey* k : AllSettingKeys())
    if (k->name == name) return k;
  return nullptr;
}

}  // namespace eng
