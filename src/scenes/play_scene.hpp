#pragma once
// The battle scene ("PlayScene"): the enemy above, the board below, the bars, the message box,
// the two choice buttons, and the battle's animations.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildPlayScene(eng::Scene& scene);
// Pictures and sounds the scene uses (prepared by a background load).
std::vector<std::string> PlaySceneAssets();

}  // namespace scenes
