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
// Of those, what a battle against the chosen quest's enemy needs from its start.
std::vector<std::string> PlaySceneStartAssets();
// names without the pictures and attack sounds of the enemies other than the chosen quest's.
std::vector<std::string> OnlyChosenEnemy(std::vector<std::string> names);

}  // namespace scenes
