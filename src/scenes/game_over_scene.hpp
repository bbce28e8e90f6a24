#pragma once
// The screen after a lost battle ("GameOverScene"): a retry of the same quest and the ways back.
namespace eng {
class Scene;
}

namespace scenes {

void BuildGameOverScene(eng::Scene& scene);

}  // namespace scenes
