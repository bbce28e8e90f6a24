#pragma once
// The settings screen ("SettingsScene"), reached from the "more" screen: the music and effects
// volumes, vibration on hits and combos (where the host can vibrate), the route hint in battle and
// the ads option. Each
// row changes the setting at once and keeps it; the back button and the back key lead back.
#include "names/scene_names.hpp"
#include "platform/core/core_fwd.hpp"

namespace scenes {

inline constexpr const char* kSettingsScene = scene_names::kSettings;

void BuildSettingsScene(eng::Scene& scene);

}  // namespace scenes
