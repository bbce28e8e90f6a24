#pragma once
// The practice battle ("PracticeScene"): the enemy of the chosen quest and the player, two bars,
// an attack button and an enemy-turn button (the arrow keys do the same), and a heal button that
// turns up every third enemy turn and is paid for by a rewarded ad. Either side at 0 ends it; the
// back button and the back key lead to the menu it is reached from.
#include "names/scene_names.hpp"
#include "platform/core/core_fwd.hpp"

namespace scenes {

inline constexpr const char* kPracticeScene = scene_names::kPractice;

void BuildPracticeScene(eng::Scene& scene);

}  // namespace scenes
