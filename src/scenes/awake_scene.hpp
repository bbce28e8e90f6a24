#pragma once
// The first scene ("AwakeScene"): starts the mobile services and moves on to the title.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildAwakeScene(eng::Scene& scene);
std::vector<std::string> AwakeSceneAssets();

}  // namespace scenes
