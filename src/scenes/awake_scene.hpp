#pragma once
// The first scene ("AwakeScene"): starts the mobile services and moves on to the title.
namespace eng {
class Scene;
}

namespace scenes {

void BuildAwakeScene(eng::Scene& scene);

}  // namespace scenes
