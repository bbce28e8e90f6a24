#pragma once
// The "more" screen ("MenuScene"), reached from the title: the practice battle, the player's ads
// option, sharing with the remark and the link buttons, the settings screen, and the way back to the
// title.
#include "names/scene_names.hpp"
#include "platform/core/core_fwd.hpp"

namespace scenes {

inline constexpr const char* kMenuScene = scene_names::kMenu;

void BuildMenuScene(eng::Scene& scene);

}  // namespace scenes
