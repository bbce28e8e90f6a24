#pragma once
// The lottery entry screen ("GachaScene"): coins, draws left, the draw button and the player.
namespace eng {
class Scene;
}

namespace scenes {

void BuildGachaScene(eng::Scene& scene);

}  // namespace scenes
