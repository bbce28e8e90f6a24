#pragma once
// Connects the battle's components to one another and to their pictures and sounds.
namespace eng {
class Scene;
}

namespace scenes {

struct PlayLayout;

void WirePlayScene(eng::Scene& scene, const PlayLayout& l);

}  // namespace scenes
