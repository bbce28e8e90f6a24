#pragma once
// The result screen after a won battle ("ClearScene"): the experience panel with its level-ups,
// and the ways back.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildClearScene(eng::Scene& scene);
std::vector<std::string> ClearSceneAssets();

}  // namespace scenes
