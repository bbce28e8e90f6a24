#pragma once
// The first scene ("AwakeScene"): starts the mobile services and moves on to the title.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildAwakeScene(eng::Scene& scene);

}  // namespace scenes
