#pragma once
// The lottery entry screen ("GachaScene"): coins, draws left, the draw button and the player.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildGachaScene(eng::Scene& scene);

}  // namespace scenes
