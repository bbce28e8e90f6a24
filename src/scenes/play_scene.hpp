#pragma once
// The battle scene ("PlayScene"): the enemy above, the board below, the bars, the message box,
// the two choice buttons, and the battle's animations.
namespace eng {
class Scene;
}

namespace scenes {

void BuildPlayScene(eng::Scene& scene);

}  // namespace scenes
