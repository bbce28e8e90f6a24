#pragma once
// The loading screen ("LoadScene"): loads the battle in the background with an animated label
// and a progress bar, and shows the enemy that waits.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildLoadScene(eng::Scene& scene);
std::vector<std::string> LoadSceneAssets();

}  // namespace scenes
