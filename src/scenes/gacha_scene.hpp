#pragma once
// The lottery entry screen ("GachaScene"): coins, draws left, the draw button and the player.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildGachaScene(eng::Scene& scene);
std::vector<std::string> GachaSceneAssets();

}  // namespace scenes
