#pragma once
// The result screen after a won battle ("ClearScene"): the experience panel with its level-ups,
// and the ways back.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildClearScene(eng::Scene& scene);

}  // namespace scenes
