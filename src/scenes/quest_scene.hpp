#pragma once
// The quest screen ("QuestScene"): the player's panel and the scrolling list of open quests.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildQuestScene(eng::Scene& scene);

}  // namespace scenes
