#pragma once
// The quest screen ("QuestScene"): the player's panel and the scrolling list of open quests.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildQuestScene(eng::Scene& scene);
std::vector<std::string> QuestSceneAssets();

}  // namespace scenes
