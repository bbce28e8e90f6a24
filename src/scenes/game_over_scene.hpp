#pragma once
// The screen after a lost battle ("GameOverScene"): a retry of the same quest and the ways back.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildGameOverScene(eng::Scene& scene);

}  // namespace scenes
