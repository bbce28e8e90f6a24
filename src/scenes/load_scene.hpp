#pragma once
// The loading screen ("LoadScene"): loads the battle in the background with an animated label
// and a progress bar, and shows the enemy that waits.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildLoadScene(eng::Scene& scene);

}  // namespace scenes
