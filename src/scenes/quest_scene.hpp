#pragma once
// The quest screen ("QuestScene"): the player's panel and the scrolling list of open quests.
namespace eng {
class Scene;
}

namespace scenes {

void BuildQuestScene(eng::Scene& scene);

}  // namespace scenes
