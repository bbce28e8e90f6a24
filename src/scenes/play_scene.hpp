#pragma once
// The battle scene ("PlayScene"): the enemy above, the board below, the bars, the message box,
// the two choice buttons, and the battle's animations.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildPlayScene(eng::Scene& scene);

}  // namespace scenes
